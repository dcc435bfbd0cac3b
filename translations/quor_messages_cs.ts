<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>quor::Messages</name>
    <message>
        <source>Error in position %d  : %s</source>
        <translation>Chyba na pozici %d  : %s</translation>
    </message>
    <message>
        <source>Quor Stack overflow</source>
        <translation>Přetečení zásobníku Quor</translation>
    </message>
    <message>
        <source>Quor Stack underflow</source>
        <translation>Podtečení zásobníku Quor</translation>
    </message>
    <message>
        <source>Expected &apos; %s  &apos;</source>
        <translation>Očekává se &apos; %s  &apos;</translation>
    </message>
    <message>
        <source>Unknown identifier &quot;%s&quot;</source>
        <translation>Neznámý identifikátor &quot;%s&quot;</translation>
    </message>
    <message>
        <source>Neznámy identifikátor </source>
        <translation>Neznámý identifikátor </translation>
    </message>
    <message>
        <source>QuorPostFix error : FStack.Top = %d</source>
        <translation>Chyba QuorPostFix : FStack.Top = %d</translation>
    </message>
    <message>
        <source>Duplicate variable &quot;%s&quot;</source>
        <translation>Duplicitní proměnná &quot;%s&quot;</translation>
    </message>
    <message>
        <source>Missing comma.</source>
        <translation>Chybí čárka.</translation>
    </message>
    <message>
        <source>Missing left parenthesis.</source>
        <translation>Chybí levá závorka.</translation>
    </message>
    <message>
        <source>Missing right parenthesis.</source>
        <translation>Chybí pravá závorka.</translation>
    </message>
    <message>
        <source>Expression without end ...</source>
        <translation>Výraz bez konce ...</translation>
    </message>
    <message>
        <source>Invalid variant type conversion</source>
        <translation>Neplatný převod typu hodnoty</translation>
    </message>
    <message>
        <source>Invalid variant operation</source>
        <translation>Neplatná operace s hodnotou</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>Dělení nulou</translation>
    </message>
    <message>
        <source>Floating point division by zero</source>
        <translation>Dělení nulou v pohyblivé řádové čárce</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Neplatná operace v pohyblivé řádové čárce</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Přetečení v pohyblivé řádové čárce</translation>
    </message>
    <message>
        <source>Floating point underflow</source>
        <translation>Podtečení v pohyblivé řádové čárce</translation>
    </message>
    <message>
        <source>&apos;%s&apos; is not a valid integer value</source>
        <translation>&apos;%s&apos; není platné celé číslo</translation>
    </message>
    <message>
        <source>&apos;%s&apos; is not a valid floating point value</source>
        <translation>&apos;%s&apos; není platné reálné číslo</translation>
    </message>
    <message>
        <source>&apos;%s&apos; is not a valid date</source>
        <translation>&apos;%s&apos; není platné datum</translation>
    </message>
    <message>
        <source>&apos;%s&apos; is not a valid time</source>
        <translation>&apos;%s&apos; není platný čas</translation>
    </message>
    <message>
        <source>&apos;%s&apos; is not a valid date and time</source>
        <translation>&apos;%s&apos; není platné datum a čas</translation>
    </message>
    <message>
        <source>Invalid argument to date encode</source>
        <translation>Neplatný argument při sestavení data</translation>
    </message>
    <message>
        <source>Invalid argument to time encode</source>
        <translation>Neplatný argument při sestavení času</translation>
    </message>
    <message>
        <source>List index out of bounds (%d)</source>
        <translation>Index seznamu mimo rozsah (%d)</translation>
    </message>
    <message>
        <source>Cannot create file %s</source>
        <translation>Soubor %s nelze vytvořit</translation>
    </message>
    <message>
        <source>Cannot open file %s</source>
        <translation>Soubor %s nelze otevřít</translation>
    </message>
    <message>
        <source>Write error on file %s</source>
        <translation>Chyba zápisu do souboru %s</translation>
    </message>
    <message>
        <source>Format string too long</source>
        <translation>Formátovací řetězec je příliš dlouhý</translation>
    </message>
</context>
<context>
    <name>quor::demo::IntegralPage</name>
    <message>
        <source>Chybná vstupná hodnota</source>
        <translation>Chybná vstupní hodnota</translation>
    </message>
    <message>
        <source>Výsledok : %10.4f</source>
        <translation>Výsledek : %10.4f</translation>
    </message>
</context>
</TS>
