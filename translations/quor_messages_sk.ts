<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk_SK">
<context>
    <name>quor::Messages</name>
    <message>
        <source>Error in position %d  : %s</source>
        <translation>Chyba na pozícii %d  : %s</translation>
    </message>
    <message>
        <source>Quor Stack overflow</source>
        <translation>Pretečenie zásobníka Quor</translation>
    </message>
    <message>
        <source>Quor Stack underflow</source>
        <translation>Podtečenie zásobníka Quor</translation>
    </message>
    <message>
        <source>Expected &apos; %s  &apos;</source>
        <translation>Očakáva sa &apos; %s  &apos;</translation>
    </message>
    <message>
        <source>Unknown identifier &quot;%s&quot;</source>
        <translation>Neznámy identifikátor &quot;%s&quot;</translation>
    </message>
    <message>
        <source>Neznámy identifikátor </source>
        <translation>Neznámy identifikátor </translation>
    </message>
    <message>
        <source>QuorPostFix error : FStack.Top = %d</source>
        <translation>Chyba QuorPostFix : FStack.Top = %d</translation>
    </message>
    <message>
        <source>Duplicate variable &quot;%s&quot;</source>
        <translation>Duplicitná premenná &quot;%s&quot;</translation>
    </message>
    <message>
        <source>Missing comma.</source>
        <translation>Chýba čiarka.</translation>
    </message>
    <message>
        <source>Missing left parenthesis.</source>
        <translation>Chýba ľavá zátvorka.</translation>
    </message>
    <message>
        <source>Missing right parenthesis.</source>
        <translation>Chýba pravá zátvorka.</translation>
    </message>
    <message>
        <source>Expression without end ...</source>
        <translation>Výraz bez konca ...</translation>
    </message>
    <message>
        <source>Invalid variant type conversion</source>
        <translation>Neplatná konverzia typu hodnoty</translation>
    </message>
    <message>
        <source>Invalid variant operation</source>
        <translation>Neplatná operácia s hodnotou</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>Delenie nulou</translation>
    </message>
    <message>
        <source>Floating point division by zero</source>
        <translation>Delenie nulou v pohyblivej čiarke</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Neplatná operácia v pohyblivej čiarke</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Pretečenie v pohyblivej čiarke</translation>
    </message>
    <message>
        <source>Floating point underflow</source>
        <translation>Podtečenie v pohyblivej čiarke</translation>
    </message>
    <message>
        <source>&apos;%s&apos; is not a valid integer value</source>
        <translation>&apos;%s&apos; nie je platné celé číslo</translation>
    </message>
    <message>
        <source>&apos;%s&apos; is not a valid floating point value</source>
        <translation>&apos;%s&apos; nie je platné reálne číslo</translation>
    </message>
    <message>
        <source>&apos;%s&apos; is not a valid date</source>
        <translation>&apos;%s&apos; nie je platný dátum</translation>
    </message>
    <message>
        <source>&apos;%s&apos; is not a valid time</source>
        <translation>&apos;%s&apos; nie je platný čas</translation>
    </message>
    <message>
        <source>&apos;%s&apos; is not a valid date and time</source>
        <translation>&apos;%s&apos; nie je platný dátum a čas</translation>
    </message>
    <message>
        <source>Invalid argument to date encode</source>
        <translation>Neplatný argument pri zostavení dátumu</translation>
    </message>
    <message>
        <source>Invalid argument to time encode</source>
        <translation>Neplatný argument pri zostavení času</translation>
    </message>
    <message>
        <source>List index out of bounds (%d)</source>
        <translation>Index zoznamu mimo rozsahu (%d)</translation>
    </message>
    <message>
        <source>Cannot create file %s</source>
        <translation>Súbor %s nemožno vytvoriť</translation>
    </message>
    <message>
        <source>Cannot open file %s</source>
        <translation>Súbor %s nemožno otvoriť</translation>
    </message>
    <message>
        <source>Write error on file %s</source>
        <translation>Chyba zápisu do súboru %s</translation>
    </message>
    <message>
        <source>Format string too long</source>
        <translation>Formátovací reťazec je príliš dlhý</translation>
    </message>
</context>
<context>
    <name>quor::demo::IntegralPage</name>
    <message>
        <source>Chybná vstupná hodnota</source>
        <translation>Chybná vstupná hodnota</translation>
    </message>
    <message>
        <source>Výsledok : %10.4f</source>
        <translation>Výsledok : %10.4f</translation>
    </message>
</context>
</TS>
