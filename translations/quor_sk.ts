<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk_SK">
<context>
    <name>quor::Catalogue</name>
    <message>
        <source>Plus, counting the arguments (number or text)</source>
        <translation>Plus, sčítanie argumentov (čísla alebo textu)</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>Mínus</translation>
    </message>
    <message>
        <source>Multiplication</source>
        <translation>Násobenie</translation>
    </message>
    <message>
        <source>Dividing</source>
        <translation>Delenie</translation>
    </message>
    <message>
        <source>Logical and operation, valid if valid all arguments</source>
        <translation>Logický súčin (AND), platí, ak platia všetky argumenty</translation>
    </message>
    <message>
        <source>Logical or operation, valid if valid at least one argument</source>
        <translation>Logický súčet (OR), platí, ak platí aspoň jeden argument</translation>
    </message>
    <message>
        <source>Logical xor operation , valid if all arguments are different</source>
        <translation>Výlučný logický súčet (XOR), platí, ak sú všetky argumenty rôzne</translation>
    </message>
    <message>
        <source>Major than</source>
        <translation>Väčší ako</translation>
    </message>
    <message>
        <source>Major or straight than</source>
        <translation>Väčší alebo rovný</translation>
    </message>
    <message>
        <source>Less than</source>
        <translation>Menší ako</translation>
    </message>
    <message>
        <source>Less or straight than</source>
        <translation>Menší alebo rovný</translation>
    </message>
    <message>
        <source>Straight</source>
        <translation>Rovná sa</translation>
    </message>
    <message>
        <source>Various</source>
        <translation>Nerovná sa</translation>
    </message>
    <message>
        <source>Accelerated test, if the number is between two values.</source>
        <translation>Rýchly test, či je číslo medzi dvoma hodnotami.</translation>
    </message>
    <message>
        <source>Accelerated test, if the string is between two values.</source>
        <translation>Rýchly test, či je reťazec medzi dvoma hodnotami.</translation>
    </message>
    <message>
        <source>A residual after dividing</source>
        <translation>Zvyšok po delení</translation>
    </message>
    <message>
        <source>Integral dividing</source>
        <translation>Celočíselné delenie</translation>
    </message>
    <message>
        <source>Test, if first string occur in second string.</source>
        <translation>Test, či sa prvý reťazec nachádza v druhom reťazci.</translation>
    </message>
    <message>
        <source>AnsiCompareStr compares strings based on the current Windows locale and is case sensitive.</source>
        <translation>AnsiCompareStr porovná reťazce podľa aktuálnych miestnych nastavení Windows a rozlišuje veľké a malé písmená.</translation>
    </message>
    <message>
        <source>AnsiCompareText compares strings based on the current Windows locale and is not case sensitive.</source>
        <translation>AnsiCompareText porovná reťazce podľa aktuálnych miestnych nastavení Windows a nerozlišuje veľké a malé písmená.</translation>
    </message>
    <message>
        <source>Concat concatenates two or more strings into one.</source>
        <translation>Concat spojí dva alebo viac reťazcov do jedného.</translation>
    </message>
    <message>
        <source>Copy returns a substring of a string.</source>
        <translation>Copy vráti podreťazec reťazca.</translation>
    </message>
    <message>
        <source>Delete removes a substring from a s string.</source>
        <translation>Delete odstráni podreťazec z reťazca.</translation>
    </message>
    <message>
        <source>Insert inserts a substring into a string beginning at a specified point.</source>
        <translation>Insert vloží podreťazec do reťazca od zadanej pozície.</translation>
    </message>
    <message>
        <source>Replace searches for specific text and replaces it with new text.</source>
        <translation>Replace vyhľadá zadaný text a nahradí ho novým textom.</translation>
    </message>
    <message>
        <source>Length returns the number of characters used in a string.</source>
        <translation>Length vráti počet znakov v reťazci.</translation>
    </message>
    <message>
        <source>Pos returns the index value of the first character in a specified substring that occurs in a given string.</source>
        <translation>Pos vráti pozíciu prvého znaku zadaného podreťazca v danom reťazci.</translation>
    </message>
    <message>
        <source>StringOfChar returns a string with the specified number of characters.</source>
        <translation>StringOfChar vráti reťazec so zadaným počtom znakov.</translation>
    </message>
    <message>
        <source>LowerCase converts an ASCII string to lowercase.</source>
        <translation>LowerCase prevedie reťazec ASCII na malé písmená.</translation>
    </message>
    <message>
        <source>UpperCase returns a string in uppercase.</source>
        <translation>UpperCase vráti reťazec veľkými písmenami.</translation>
    </message>
    <message>
        <source>AnsiLowerCase converts the given string to lower case.</source>
        <translation>AnsiLowerCase prevedie zadaný reťazec na malé písmená.</translation>
    </message>
    <message>
        <source>AnsiLowerCase converts the given string to upper case.</source>
        <translation>AnsiLowerCase prevedie zadaný reťazec na veľké písmená.</translation>
    </message>
    <message>
        <source>Trim trims a string of leading and trailing spaces and control characters.</source>
        <translation>Trim odstráni z reťazca úvodné a koncové medzery a riadiace znaky.</translation>
    </message>
    <message>
        <source>TrimLeft trims string of leading spaces and control characters.</source>
        <translation>TrimLeft odstráni z reťazca úvodné medzery a riadiace znaky.</translation>
    </message>
    <message>
        <source>TrimRight trims string of trailing spaces and control characters.</source>
        <translation>TrimRight odstráni z reťazca koncové medzery a riadiace znaky.</translation>
    </message>
    <message>
        <source>Search a text in the another text with mistakes and faults</source>
        <translation>Vyhľadá text v inom texte s toleranciou preklepov a chýb</translation>
    </message>
    <message>
        <source>Search a text in all fields of the table</source>
        <translation>Vyhľadá text vo všetkých poliach tabuľky</translation>
    </message>
    <message>
        <source>Search a text in all fields of the table also with diacritical</source>
        <translation>Vyhľadá text vo všetkých poliach tabuľky, aj s diakritikou</translation>
    </message>
    <message>
        <source>CompareStr compares strings case sensitively.</source>
        <translation>CompareStr porovná reťazce s rozlíšením veľkých a malých písmen.</translation>
    </message>
    <message>
        <source>CompareText compares strings by ordinal value and is not case sensitive.</source>
        <translation>CompareText porovná reťazce podľa ordinálnych hodnôt znakov a nerozlišuje veľké a malé písmená.</translation>
    </message>
    <message>
        <source>QuotedStr returns the quoted version of a string.</source>
        <translation>QuotedStr vráti reťazec uzavretý v úvodzovkách.</translation>
    </message>
    <message>
        <source>AnsiQuotedStr returns the quoted version of a string.</source>
        <translation>AnsiQuotedStr vráti reťazec uzavretý v úvodzovkách.</translation>
    </message>
    <message>
        <source>AnsiExtractQuotedStr converts a quoted string into an unquoted string.</source>
        <translation>AnsiExtractQuotedStr prevedie reťazec v úvodzovkách na reťazec bez úvodzoviek.</translation>
    </message>
    <message>
        <source>AnsiPos locates the position of a substring within a string.</source>
        <translation>AnsiPos nájde pozíciu podreťazca v reťazci.</translation>
    </message>
    <message>
        <source>Returns the text situated in front of specific note.</source>
        <translation>Vráti text nachádzajúci sa pred zadaným oddeľovačom.</translation>
    </message>
    <message>
        <source>Returns the text situated behind specific note.</source>
        <translation>Vráti text nachádzajúci sa za zadaným oddeľovačom.</translation>
    </message>
    <message>
        <source>Returns the text in a definite length left.</source>
        <translation>Vráti zadaný počet znakov textu zľava.</translation>
    </message>
    <message>
        <source>Returns the text in a definite length forward.</source>
        <translation>Vráti zadaný počet znakov textu sprava.</translation>
    </message>
    <message>
        <source>Chr returns the character for a specified ASCII value.</source>
        <translation>Chr vráti znak so zadanou hodnotou ASCII.</translation>
    </message>
    <message>
        <source>Ord returns the ordinal value of an ordinal-type expression.</source>
        <translation>Ord vráti ordinálnu hodnotu výrazu ordinálneho typu.</translation>
    </message>
    <message>
        <source>Delete definite expressions from the text.</source>
        <translation>Odstráni z textu zadané výrazy.</translation>
    </message>
    <message>
        <source>Centring the text for definite number of chars.</source>
        <translation>Vycentruje text na zadaný počet znakov.</translation>
    </message>
    <message>
        <source>Compares a texts with using ? a *</source>
        <translation>Porovná texty s použitím zástupných znakov ? a *</translation>
    </message>
    <message>
        <source>Counting, how many words contains the text.</source>
        <translation>Spočíta, koľko slov obsahuje text.</translation>
    </message>
    <message>
        <source>Returns the word according to definite order.</source>
        <translation>Vráti slovo podľa zadaného poradia.</translation>
    </message>
    <message>
        <source>Changes the first letter of everyone word to uppercase, and the rest to lowercase.</source>
        <translation>Zmení prvé písmeno každého slova na veľké a ostatné na malé.</translation>
    </message>
    <message>
        <source>Compares, if is same in english the sounds of two words.</source>
        <translation>Porovná, či dve slová v angličtine znejú rovnako.</translation>
    </message>
    <message>
        <source>Date gets the current date.</source>
        <translation>Date vráti aktuálny dátum.</translation>
    </message>
    <message>
        <source>DayOfWeek returns the day of the week for a specified date.</source>
        <translation>DayOfWeek vráti deň v týždni pre zadaný dátum.</translation>
    </message>
    <message>
        <source>EncodeDate returns a TDateTime type for a specified Year, Month, and Day.</source>
        <translation>EncodeDate vráti hodnotu typu TDateTime pre zadaný rok, mesiac a deň.</translation>
    </message>
    <message>
        <source>EncodeTime returns a TDateTime type for a specified Hour, Min, Sec, and MSec.</source>
        <translation>EncodeTime vráti hodnotu typu TDateTime pre zadanú hodinu, minútu, sekundu a milisekundu.</translation>
    </message>
    <message>
        <source>FormatDateTime formats a date-and-time value.</source>
        <translation>FormatDateTime naformátuje hodnotu dátumu a času.</translation>
    </message>
    <message>
        <source>Year returns a Year for a specified DateTime</source>
        <translation>Year vráti rok pre zadaný dátum a čas</translation>
    </message>
    <message>
        <source>Month returns a Month for a specified DateTime</source>
        <translation>Month vráti mesiac pre zadaný dátum a čas</translation>
    </message>
    <message>
        <source>Day returns a Day for a specified DateTime</source>
        <translation>Day vráti deň pre zadaný dátum a čas</translation>
    </message>
    <message>
        <source>Week returns a Week number from beginning of the Year for a specified DateTime</source>
        <translation>Week vráti číslo týždňa od začiatku roka pre zadaný dátum a čas</translation>
    </message>
    <message>
        <source>Century returns a century for a specified DateTime</source>
        <translation>Century vráti storočie pre zadaný dátum a čas</translation>
    </message>
    <message>
        <source>Returns a month in roman type for a specified date</source>
        <translation>Vráti mesiac rímskymi číslicami pre zadaný dátum</translation>
    </message>
    <message>
        <source>Returns full name of the month for a specified date</source>
        <translation>Vráti celý názov mesiaca pre zadaný dátum</translation>
    </message>
    <message>
        <source>Returns short name of the day for a specified date</source>
        <translation>Vráti skrátený názov dňa pre zadaný dátum</translation>
    </message>
    <message>
        <source>Returns full name of the day for a specified date</source>
        <translation>Vráti celý názov dňa pre zadaný dátum</translation>
    </message>
    <message>
        <source>Time returns the current time.</source>
        <translation>Time vráti aktuálny čas.</translation>
    </message>
    <message>
        <source>Now returns the current date and time.</source>
        <translation>Now vráti aktuálny dátum a čas.</translation>
    </message>
    <message>
        <source>IncMonth returns a date shifted by a specified number of months.</source>
        <translation>IncMonth vráti dátum posunutý o zadaný počet mesiacov.</translation>
    </message>
    <message>
        <source>IncMonth returns a date shifted by a specified number of days.</source>
        <translation>IncMonth vráti dátum posunutý o zadaný počet dní.</translation>
    </message>
    <message>
        <source>IsLeapYear indicates whether a specified year is a leap year.</source>
        <translation>IsLeapYear zistí, či je zadaný rok priestupný.</translation>
    </message>
    <message>
        <source>Returns number of the days in the month by a specified date.</source>
        <translation>Vráti počet dní v mesiaci pre zadaný dátum.</translation>
    </message>
    <message>
        <source>Returns number of a days between two dates.</source>
        <translation>Vráti počet dní medzi dvoma dátumami.</translation>
    </message>
    <message>
        <source>Returns a hour (00-23)  for a specified time.</source>
        <translation>Vráti hodinu (00-23) pre zadaný čas.</translation>
    </message>
    <message>
        <source>Returns a minuts (00-59) for a specified time.</source>
        <translation>Vráti minúty (00-59) pre zadaný čas.</translation>
    </message>
    <message>
        <source>Returns a seconds (00-59) for a specified time.</source>
        <translation>Vráti sekundy (00-59) pre zadaný čas.</translation>
    </message>
    <message>
        <source>ChangeFileExt changes the file extension.</source>
        <translation>ChangeFileExt zmení príponu súboru.</translation>
    </message>
    <message>
        <source>ExpandFileName returns the full path of Filename.</source>
        <translation>ExpandFileName vráti úplnú cestu súboru Filename.</translation>
    </message>
    <message>
        <source>ExtractFileDir extracts the drive and directory parts from FileName. </source>
        <translation>ExtractFileDir získa z FileName jednotku a adresár. </translation>
    </message>
    <message>
        <source>ExtractFileExt returns the extension portions of FileName.</source>
        <translation>ExtractFileExt vráti príponu z FileName.</translation>
    </message>
    <message>
        <source>ExtractFileName extracts the name and extension parts of FileName. </source>
        <translation>ExtractFileName získa z FileName názov a príponu súboru. </translation>
    </message>
    <message>
        <source>ExtractFilePath returns the drive and directory portions of FileName. </source>
        <translation>ExtractFilePath vráti z FileName jednotku a adresár. </translation>
    </message>
    <message>
        <source>ExtractFileDrive returns the drive portion from FileName.</source>
        <translation>ExtractFileDrive vráti z FileName jednotku.</translation>
    </message>
    <message>
        <source>ExpandUNCFileName returns the full path of FileName with the network drive portion in UNC format.</source>
        <translation>ExpandUNCFileName vráti úplnú cestu súboru FileName so sieťovou jednotkou vo formáte UNC.</translation>
    </message>
    <message>
        <source>ExtractRelativePath returns a relative path name, relative to a specific base directory.</source>
        <translation>ExtractRelativePath vráti relatívnu cestu vzhľadom na zadaný základný adresár.</translation>
    </message>
    <message>
        <source>FileAge returns the date-and-time stamp of the specified file.</source>
        <translation>FileAge vráti časovú pečiatku (dátum a čas) zadaného súboru.</translation>
    </message>
    <message>
        <source>FileExists tests if FileName exists.</source>
        <translation>FileExists zistí, či súbor FileName existuje.</translation>
    </message>
    <message>
        <source>FileSize returns the size of a file in bytes or the number of records in a record file.</source>
        <translation>FileSize vráti veľkosť súboru v bajtoch alebo počet záznamov v súbore záznamov.</translation>
    </message>
    <message>
        <source>FileSearch searchs a specified DOS path for a file.</source>
        <translation>FileSearch vyhľadá súbor v zadanej ceste DOS.</translation>
    </message>
    <message>
        <source>DiskFree returns the number of free bytes on a specified drive. </source>
        <translation>DiskFree vráti počet voľných bajtov na zadanej jednotke. </translation>
    </message>
    <message>
        <source>DiskSize returns the size, in bytes, of the specified drive.</source>
        <translation>DiskSize vráti veľkosť zadanej jednotky v bajtoch.</translation>
    </message>
    <message>
        <source>AnsiCompareFileName compares file names based on the current locale.</source>
        <translation>AnsiCompareFileName porovná názvy súborov podľa aktuálnych miestnych nastavení.</translation>
    </message>
    <message>
        <source>AnsiLowerCaseFileName converts a file name to lower case.</source>
        <translation>AnsiLowerCaseFileName prevedie názov súboru na malé písmená.</translation>
    </message>
    <message>
        <source>AnsiUpperCaseFileName converts a file name to upper case.</source>
        <translation>AnsiUpperCaseFileName prevedie názov súboru na veľké písmená.</translation>
    </message>
    <message>
        <source>Abs returns an absolute value. </source>
        <translation>Abs vráti absolútnu hodnotu. </translation>
    </message>
    <message>
        <source>Frac returns the fractional part of a real number.</source>
        <translation>Frac vráti desatinnú časť reálneho čísla.</translation>
    </message>
    <message>
        <source>Trunc truncates a real number to an integer.</source>
        <translation>Trunc oreže reálne číslo na celé číslo.</translation>
    </message>
    <message>
        <source>Round returns the value of X rounded to the nearest whole number.</source>
        <translation>Round vráti hodnotu X zaokrúhlenú na najbližšie celé číslo.</translation>
    </message>
    <message>
        <source>Hi returns the high-order byte of X as an unsigned value.</source>
        <translation>Hi vráti vyšší bajt X ako hodnotu bez znamienka.</translation>
    </message>
    <message>
        <source>Int returns the integer part of a real number.</source>
        <translation>Int vráti celú časť reálneho čísla.</translation>
    </message>
    <message>
        <source>Ln returns the natural log of a real expression.</source>
        <translation>Ln vráti prirodzený logaritmus reálneho výrazu.</translation>
    </message>
    <message>
        <source>Lo returns the low order Byte of argument X.</source>
        <translation>Lo vráti nižší bajt argumentu X.</translation>
    </message>
    <message>
        <source>Odd returns True if argument is an odd number.</source>
        <translation>Odd vráti True, ak je argument nepárne číslo.</translation>
    </message>
    <message>
        <source>Random generates random numbers within a specified range.</source>
        <translation>Random generuje náhodné čísla v zadanom rozsahu.</translation>
    </message>
    <message>
        <source>Sqr returns X squared</source>
        <translation>Sqr vráti druhú mocninu X</translation>
    </message>
    <message>
        <source>Sqrt returns the square root of X.</source>
        <translation>Sqrt vráti druhú odmocninu X.</translation>
    </message>
    <message>
        <source>Min returns a minimum value of arguments</source>
        <translation>Min vráti najmenšiu hodnotu z argumentov</translation>
    </message>
    <message>
        <source>Max returns a maximum value of arguments</source>
        <translation>Max vráti najväčšiu hodnotu z argumentov</translation>
    </message>
    <message>
        <source>Exp returns the exponential of X.</source>
        <translation>Exp vráti exponenciálnu funkciu X (e na X).</translation>
    </message>
    <message>
        <source>Pi returns 3.1415926535897932385. </source>
        <translation>Pi vráti 3.1415926535897932385. </translation>
    </message>
    <message>
        <source>LnXP1 returns the natural log of (X+1)</source>
        <translation>LnXP1 vráti prirodzený logaritmus (X+1)</translation>
    </message>
    <message>
        <source>Log10 calculates log base 10.</source>
        <translation>Log10 vypočíta logaritmus so základom 10.</translation>
    </message>
    <message>
        <source>Log2 calculates log base 2.</source>
        <translation>Log2 vypočíta logaritmus so základom 2.</translation>
    </message>
    <message>
        <source>LogN calculates log base N.</source>
        <translation>LogN vypočíta logaritmus so základom N.</translation>
    </message>
    <message>
        <source>IntPower calculates Base to the power of Exponent.</source>
        <translation>IntPower umocní základ (Base) na exponent (Exponent).</translation>
    </message>
    <message>
        <source>Power raises Base to any power.</source>
        <translation>Power umocní základ na ľubovoľný exponent.</translation>
    </message>
    <message>
        <source>Mantissa separates the Mantissa of X</source>
        <translation>Mantissa vráti mantisu X</translation>
    </message>
    <message>
        <source>Exponent separates the Exponents of X</source>
        <translation>Exponent vráti exponent X</translation>
    </message>
    <message>
        <source>Ldexp calculates X * (2P)</source>
        <translation>Ldexp vypočíta X * (2P)</translation>
    </message>
    <message>
        <source>Ceil rounds variables up.</source>
        <translation>Ceil zaokrúhli hodnotu nahor.</translation>
    </message>
    <message>
        <source>Floor rounds variables down.</source>
        <translation>Floor zaokrúhli hodnotu nadol.</translation>
    </message>
    <message>
        <source>if X&gt;0 returns 1, if X=0 return 0, else returns -1.</source>
        <translation>Ak X&gt;0, vráti 1, ak X=0, vráti 0, inak vráti -1.</translation>
    </message>
    <message>
        <source>Returns N*(N-1)*(N-2)* ...*2*1</source>
        <translation>Vráti N*(N-1)*(N-2)* ...*2*1</translation>
    </message>
    <message>
        <source>Returns number of combinations of N over K.</source>
        <translation>Vráti kombinačné číslo N nad K.</translation>
    </message>
    <message>
        <source>Sin returns the sine of the angle in radians.</source>
        <translation>Sin vráti sínus uhla v radiánoch.</translation>
    </message>
    <message>
        <source>Cos calculates the cosine of an angle.</source>
        <translation>Cos vypočíta kosínus uhla.</translation>
    </message>
    <message>
        <source>Tan returns the tangent of X.</source>
        <translation>Tan vráti tangens X.</translation>
    </message>
    <message>
        <source>Cotan calculates the cotangent of an angle.</source>
        <translation>Cotan vypočíta kotangens uhla.</translation>
    </message>
    <message>
        <source>ArcSin calculates the inverse sine of the given number.</source>
        <translation>ArcSin vypočíta arkussínus zadaného čísla.</translation>
    </message>
    <message>
        <source>ArcCos calculates the inverse cosine of the given number.</source>
        <translation>ArcCos vypočíta arkuskosínus zadaného čísla.</translation>
    </message>
    <message>
        <source>ArcTan calculates the arctangent of the given number.</source>
        <translation>ArcTan vypočíta arkustangens zadaného čísla.</translation>
    </message>
    <message>
        <source>ArcTan2 calculates the arctangent angle and quadrant of the given number.</source>
        <translation>ArcTan2 vypočíta arkustangens zadaného čísla vrátane kvadrantu.</translation>
    </message>
    <message>
        <source>Hypot calculates the length of the hypotenuse.</source>
        <translation>Hypot vypočíta dĺžku prepony.</translation>
    </message>
    <message>
        <source>DegToRad returns the value of a degree measurement expressed in radians.</source>
        <translation>DegToRad prevedie hodnotu v stupňoch na radiány.</translation>
    </message>
    <message>
        <source>RadToDeg converts radians to degrees.</source>
        <translation>RadToDeg prevedie radiány na stupne.</translation>
    </message>
    <message>
        <source>GradToRad converts grad measurements to radians.</source>
        <translation>GradToRad prevedie grady na radiány.</translation>
    </message>
    <message>
        <source>RadToGrad converts radians to grads.</source>
        <translation>RadToGrad prevedie radiány na grady.</translation>
    </message>
    <message>
        <source>CycleToRad converts an angle measurement from cycles to radians.</source>
        <translation>CycleToRad prevedie uhol z otáčok na radiány.</translation>
    </message>
    <message>
        <source>RadToCycle converts radians to cycles.</source>
        <translation>RadToCycle prevedie radiány na otáčky.</translation>
    </message>
    <message>
        <source>Cosh calculates the hyperbolic cosine of an angle.</source>
        <translation>Cosh vypočíta hyperbolický kosínus uhla.</translation>
    </message>
    <message>
        <source>Sinh returns the hyperbolic sine of an angle.</source>
        <translation>Sinh vráti hyperbolický sínus uhla.</translation>
    </message>
    <message>
        <source>Tanh returns the hyperbolic tangent of X.</source>
        <translation>Tanh vráti hyperbolický tangens X.</translation>
    </message>
    <message>
        <source>ArcCosh calculates the inverse hyperbolic cosine of the given number.</source>
        <translation>ArcCosh vypočíta inverzný hyperbolický kosínus zadaného čísla.</translation>
    </message>
    <message>
        <source>ArcSinh calculates the inverse hyperbolic sine of the given number.</source>
        <translation>ArcSinh vypočíta inverzný hyperbolický sínus zadaného čísla.</translation>
    </message>
    <message>
        <source>ArcTanh calculates the inverse hyperbolic tangent of the given number.</source>
        <translation>ArcTanh vypočíta inverzný hyperbolický tangens zadaného čísla.</translation>
    </message>
    <message>
        <source>Returns circumference of a circle.</source>
        <translation>Vráti obvod kruhu.</translation>
    </message>
    <message>
        <source>Returns content of a circle.</source>
        <translation>Vráti obsah kruhu.</translation>
    </message>
    <message>
        <source>Conversion to string</source>
        <translation>Prevod na reťazec</translation>
    </message>
    <message>
        <source>Conversion to integer</source>
        <translation>Prevod na celé číslo</translation>
    </message>
    <message>
        <source>Conversion to boolean</source>
        <translation>Prevod na logickú hodnotu</translation>
    </message>
    <message>
        <source>Conversion to real number</source>
        <translation>Prevod na reálne číslo</translation>
    </message>
    <message>
        <source>Transfers whole number in to the texts form.</source>
        <translation>Prevedie celé číslo na slovný zápis.</translation>
    </message>
    <message>
        <source>DateTimeToStr converts a variable of type TDateTime to a string.</source>
        <translation>DateTimeToStr prevedie hodnotu typu TDateTime na reťazec.</translation>
    </message>
    <message>
        <source>DateTimeToString converts a variable to a string using the specified Format.</source>
        <translation>DateTimeToString prevedie hodnotu na reťazec podľa zadaného formátu.</translation>
    </message>
    <message>
        <source>DateToStr converts a variable of type TDateTime to a formatted string. </source>
        <translation>DateToStr prevedie hodnotu typu TDateTime na formátovaný reťazec. </translation>
    </message>
    <message>
        <source>FloatToStr converts a floating point value to a string.</source>
        <translation>FloatToStr prevedie číslo s pohyblivou desatinnou čiarkou na reťazec.</translation>
    </message>
    <message>
        <source>CurrToStr converts a currency variable to a string.</source>
        <translation>CurrToStr prevedie menovú hodnotu na reťazec.</translation>
    </message>
    <message>
        <source>FormatFloat formats a floating point value.</source>
        <translation>FormatFloat naformátuje číslo s pohyblivou desatinnou čiarkou.</translation>
    </message>
    <message>
        <source>IntToHex returns the hex representation of an integer.</source>
        <translation>IntToHex vráti hexadecimálny zápis celého čísla.</translation>
    </message>
    <message>
        <source>StrToDate converts a string to a date format. </source>
        <translation>StrToDate prevedie reťazec na dátum. </translation>
    </message>
    <message>
        <source>StrToDateTime converts a string into TDateTime format. </source>
        <translation>StrToDateTime prevedie reťazec na hodnotu typu TDateTime. </translation>
    </message>
    <message>
        <source>StrToFloat converts given string to a floating-point value. </source>
        <translation>StrToFloat prevedie zadaný reťazec na číslo s pohyblivou desatinnou čiarkou. </translation>
    </message>
    <message>
        <source>StrToCurr converts a floating point number to a currency value. </source>
        <translation>StrToCurr prevedie reťazec na menovú hodnotu. </translation>
    </message>
    <message>
        <source>StrToInt converts a string representing an integer (decimal or hex notation) to a number.</source>
        <translation>StrToInt prevedie reťazec predstavujúci celé číslo (v desiatkovom alebo šestnástkovom zápise) na číslo.</translation>
    </message>
    <message>
        <source>StrToTime converts a string to a time value.</source>
        <translation>StrToTime prevedie reťazec na čas.</translation>
    </message>
    <message>
        <source>IntToStr converts an integer to a string.</source>
        <translation>IntToStr prevedie celé číslo na reťazec.</translation>
    </message>
    <message>
        <source>FloatToStrF converts a floating point value to a string, using a specified Format, Precision, and Digits. </source>
        <translation>FloatToStrF prevedie číslo s pohyblivou desatinnou čiarkou na reťazec podľa zadaného formátu, presnosti a počtu číslic. </translation>
    </message>
    <message>
        <source>CurrToStrF converts a currency variable to a string of a specified format. </source>
        <translation>CurrToStrF prevedie menovú hodnotu na reťazec v zadanom formáte. </translation>
    </message>
    <message>
        <source>FormatCurr formats a currency value. </source>
        <translation>FormatCurr naformátuje menovú hodnotu. </translation>
    </message>
    <message>
        <source>TimeToStr returns a string from a TDateTime variable.</source>
        <translation>TimeToStr prevedie čas z hodnoty typu TDateTime na reťazec.</translation>
    </message>
    <message>
        <source>Converts integer value to Roman representation.</source>
        <translation>Prevedie celé číslo na rímske číslice.</translation>
    </message>
    <message>
        <source>Conditional expression - if condition is valid(first parameter), the the result is second parameter, if not, the result is third parameter.</source>
        <translation>Podmienený výraz - ak platí podmienka (prvý parameter), výsledkom je druhý parameter, inak tretí parameter.</translation>
    </message>
    <message>
        <source>SysErrorMessage converts Win32 API error codes into strings.</source>
        <translation>SysErrorMessage prevedie chybové kódy Win32 API na reťazce.</translation>
    </message>
    <message>
        <source>Returns string to local settings of Windows.</source>
        <translation>Vráti reťazec podľa miestnych nastavení Windows.</translation>
    </message>
    <message>
        <source>DoubleDecliningBalance calculates the depreciation of an asset using the double-declining balance method.</source>
        <translation>DoubleDecliningBalance vypočíta odpis majetku metódou dvojnásobne klesajúceho zostatku.</translation>
    </message>
    <message>
        <source>FutureValue calculates the future value of an investment.</source>
        <translation>FutureValue vypočíta budúcu hodnotu investície.</translation>
    </message>
    <message>
        <source>InterestPayment calculates the interest portion of a loan payment.</source>
        <translation>InterestPayment vypočíta úrokovú časť splátky úveru.</translation>
    </message>
    <message>
        <source>InterestRate returns the interest rate required to increase PresentValue to FutureValue.</source>
        <translation>InterestRate vráti úrokovú sadzbu potrebnú na zvýšenie súčasnej hodnoty (PresentValue) na budúcu hodnotu (FutureValue).</translation>
    </message>
    <message>
        <source>NumberOfPeriods returns the number of payment periods for an investment.</source>
        <translation>NumberOfPeriods vráti počet platobných období investície.</translation>
    </message>
    <message>
        <source>Payment calculates a fully amortized payment.</source>
        <translation>Payment vypočíta splátku plne amortizovaného úveru.</translation>
    </message>
    <message>
        <source>PeriodPayment returns the principal amount from a full payment.</source>
        <translation>PeriodPayment vráti časť splátky pripadajúcu na istinu.</translation>
    </message>
    <message>
        <source>PresentValue calculates the present value of an investment.</source>
        <translation>PresentValue vypočíta súčasnú hodnotu investície.</translation>
    </message>
    <message>
        <source>SLNDepreciation returns the straight-line depreciation allowance of an asset.</source>
        <translation>SLNDepreciation vráti rovnomerný (lineárny) odpis majetku.</translation>
    </message>
    <message>
        <source>SYDDepreciation calculates depreciation for an asset.</source>
        <translation>SYDDepreciation vypočíta odpis majetku metódou súčtu číslic rokov.</translation>
    </message>
    <message>
        <source>All functions</source>
        <translation>Všetky funkcie</translation>
    </message>
    <message>
        <source>Operators</source>
        <translation>Operátory</translation>
    </message>
    <message>
        <source>Text functions</source>
        <translation>Textové funkcie</translation>
    </message>
    <message>
        <source>Numeric functions</source>
        <translation>Numerické funkcie</translation>
    </message>
    <message>
        <source>Date &amp; Time</source>
        <translation>Dátum a čas</translation>
    </message>
    <message>
        <source>Goniometric &amp; Geometric</source>
        <translation>Goniometrické a geometrické</translation>
    </message>
    <message>
        <source>Financial functions</source>
        <translation>Finančné funkcie</translation>
    </message>
    <message>
        <source>Converter functions</source>
        <translation>Konverzné funkcie</translation>
    </message>
    <message>
        <source>Functions with files</source>
        <translation>Funkcie so súbormi</translation>
    </message>
    <message>
        <source>Different functions</source>
        <translation>Rôzne funkcie</translation>
    </message>
</context>
<context>
    <name>quor::Conditions</name>
    <message>
        <source>Save expression/condition</source>
        <translation>Uložiť výraz/podmienku</translation>
    </message>
    <message>
        <source>Expression/Condition</source>
        <translation>Výraz/Podmienka</translation>
    </message>
    <message>
        <source>Error in condition ...</source>
        <translation>Chyba v podmienke ...</translation>
    </message>
</context>
<context>
    <name>quor::ExpressionEdit</name>
    <message>
        <source>True</source>
        <translation>Pravda</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Nepravda</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>Výraz</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Pole</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Premenná</translation>
    </message>
    <message>
        <source>History</source>
        <translation>História</translation>
    </message>
</context>
<context>
    <name>quor::Pickers</name>
    <message>
        <source>Group of functions</source>
        <translation>Skupina funkcií</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funkcia</translation>
    </message>
    <message>
        <source>Nested function</source>
        <translation>Vnorená funkcia</translation>
    </message>
</context>
<context>
    <name>quor::Platform</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
</context>
<context>
    <name>quor::TDBNavigator</name>
    <message>
        <source>Delete record?</source>
        <translation>Zmazať záznam?</translation>
    </message>
</context>
<context>
    <name>quor::demo::IntegralPage</name>
    <message>
        <source>Computing the integral ...</source>
        <translation>Počítam integrál ...</translation>
    </message>
    <message>
        <source>Integral</source>
        <translation>Integrál</translation>
    </message>
    <message>
        <source>&amp;Formula for integration, integrate for variable X</source>
        <translation>&amp;Vzorec na integrovanie, integruje sa podľa premennej X</translation>
    </message>
    <message>
        <source>&amp;Down level</source>
        <translation>&amp;Dolná hranica</translation>
    </message>
    <message>
        <source>&amp;Up level</source>
        <translation>&amp;Horná hranica</translation>
    </message>
    <message>
        <source>&amp;Number of steps</source>
        <translation>&amp;Počet krokov</translation>
    </message>
    <message>
        <source>Com&amp;pute</source>
        <translation>V&amp;ypočítať</translation>
    </message>
</context>
<context>
    <name>quor::demo::ModelViewPage</name>
    <message>
        <source>Filtering the records ...</source>
        <translation>Filtrujem záznamy ...</translation>
    </message>
    <message>
        <source>(filtering cancelled: the condition before stays in force)</source>
        <translation>(filtrovanie zrušené: platí predchádzajúca podmienka)</translation>
    </message>
    <message>
        <source>Discovered</source>
        <translation>Objavené</translation>
    </message>
    <message>
        <source>Qt&apos;s QSqlTableModel over the sample table, a calculated column &quot;%1&quot; = %2 from a ColumnsProxyModel, and a FilterProxyModel whose condition is typed below. Every edit that compiles filters at once; an error is underlined where it is.</source>
        <translation>QSqlTableModel z Qt nad vzorovou tabuľkou, vypočítaný stĺpec „%1“ = %2 z ColumnsProxyModel a FilterProxyModel, ktorého podmienka sa píše nižšie. Každá úprava, ktorá sa dá preložiť, hneď filtruje; chyba je podčiarknutá tam, kde je.</translation>
    </message>
    <message>
        <source>&amp;Condition:</source>
        <translation>&amp;Podmienka:</translation>
    </message>
    <message>
        <source>%1 of %2 records</source>
        <translation>%1 z %2 záznamov</translation>
    </message>
</context>
<context>
    <name>quor::demo::ProgressRun</name>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
</context>
<context>
    <name>quor::demo::TAboutFmt</name>
    <message>
        <source>Quor library, version 2.0</source>
        <translation>Knižnica Quor, verzia 2.0</translation>
    </message>
    <message>
        <source>Expressions typed by users, computed at run time.</source>
        <translation>Výrazy zadané používateľmi, počítané počas behu.</translation>
    </message>
</context>
<context>
    <name>quor::demo::TForm1</name>
    <message>
        <source>Searching for a matching record ...</source>
        <translation>Hľadám vyhovujúci záznam ...</translation>
    </message>
    <message>
        <source>Counting the records ...</source>
        <translation>Počítam záznamy ...</translation>
    </message>
    <message>
        <source>Filtering the records ...</source>
        <translation>Filtrujem záznamy ...</translation>
    </message>
    <message>
        <source>About library</source>
        <translation>O knižnici</translation>
    </message>
    <message>
        <source>TQuor</source>
        <translation>TQuor</translation>
    </message>
    <message>
        <source>TQuorList</source>
        <translation>TQuorList</translation>
    </message>
    <message>
        <source>List&amp;&amp;Comboboxes</source>
        <translation>Zoznamy a combo boxy</translation>
    </message>
    <message>
        <source>TQuorHistoryCombo</source>
        <translation>TQuorHistoryCombo</translation>
    </message>
    <message>
        <source>TQuorFnPanel</source>
        <translation>TQuorFnPanel</translation>
    </message>
    <message>
        <source>TQuorSimpleDesigner</source>
        <translation>TQuorSimpleDesigner</translation>
    </message>
    <message>
        <source>Integral</source>
        <translation>Integrál</translation>
    </message>
    <message>
        <source>Another functions &amp;&amp; procedures</source>
        <translation>Ďalšie funkcie a procedúry</translation>
    </message>
    <message>
        <source>Quor is a library of components that calculate expressions and conditions which the user of an application types at run time: alone, or once for every record of a table. Visual components let the user compose expressions and conditions without knowing their syntax, and a history component saves named conditions for reuse.</source>
        <translation>Quor je knižnica komponentov, ktoré počítajú výrazy a podmienky, ktoré používateľ aplikácie zadá počas behu: samostatne alebo raz pre každý záznam tabuľky. Vizuálne komponenty umožňujú zostaviť výrazy a podmienky bez znalosti ich syntaxe a komponent histórie ukladá pomenované podmienky na ďalšie použitie.</translation>
    </message>
    <message>
        <source>Quor calculated field</source>
        <translation>Vypočítané pole Quor</translation>
    </message>
    <message>
        <source>Write a formula or take it from the list. Than press button to add the field. Desired value displays like a first column in the grid.</source>
        <translation>Napíšte vzorec alebo ho vyberte zo zoznamu. Potom stlačte tlačidlo a pole sa pridá. Výsledná hodnota sa zobrazí ako prvý stĺpec mriežky.</translation>
    </message>
    <message>
        <source>Quor filter</source>
        <translation>Filter Quor</translation>
    </message>
    <message>
        <source>Write condition or take it from the list. Than press pushbutton to regulate afilter. In the gride are display emphasized these lines, which discharges condition For navigation on emphasized lines use DBNavigator.</source>
        <translation>Napíšte podmienku alebo ju vyberte zo zoznamu. Potom stlačte tlačidlo a nastaví sa filter. V mriežke sa zvýraznia riadky, ktoré podmienku spĺňajú. Na pohyb po zvýraznených riadkoch použite DBNavigator.</translation>
    </message>
    <message>
        <source>Quor calculated fields</source>
        <translation>Vypočítané polia Quor</translation>
    </message>
    <message>
        <source>Add as many calculated fields as you like: each press of the button adds one more column computed by the formula in the box.</source>
        <translation>Pridajte ľubovoľný počet vypočítaných polí: každé stlačenie tlačidla pridá ďalší stĺpec vypočítaný podľa vzorca v poli.</translation>
    </message>
    <message>
        <source>Export to HTML</source>
        <translation>Export do HTML</translation>
    </message>
    <message>
        <source>procedure CreateFunctionHTML(FileName : string; Style : TQuorHtml);

Export function list to HTML file.</source>
        <translation>procedure CreateFunctionHTML(FileName : string; Style : TQuorHtml);

Export zoznamu funkcií do súboru HTML.</translation>
    </message>
    <message>
        <source>TQuorHtml</source>
        <translation>TQuorHtml</translation>
    </message>
    <message>
        <source>TQuorFnGroupCombo</source>
        <translation>TQuorFnGroupCombo</translation>
    </message>
    <message>
        <source>To serve for selection of class of class functions in a form of combobox.</source>
        <translation>Slúži na výber skupiny funkcií vo forme combo boxu.</translation>
    </message>
    <message>
        <source>TQuorFnComboBox</source>
        <translation>TQuorFnComboBox</translation>
    </message>
    <message>
        <source>To serve for selection one concrete function form elected selection of functions in a form listbox.</source>
        <translation>Slúži na výber jednej konkrétnej funkcie z vybranej skupiny funkcií vo forme combo boxu.</translation>
    </message>
    <message>
        <source>TQuorFnGroupList</source>
        <translation>TQuorFnGroupList</translation>
    </message>
    <message>
        <source>Select group of functions.</source>
        <translation>Vyberte skupinu funkcií.</translation>
    </message>
    <message>
        <source>TQuorFnListBox</source>
        <translation>TQuorFnListBox</translation>
    </message>
    <message>
        <source>To serve for selection one concrete function from elected selecting functions.</source>
        <translation>Slúži na výber jednej konkrétnej funkcie z vybranej skupiny funkcií.</translation>
    </message>
    <message>
        <source>Set of conditions</source>
        <translation>Sada podmienok</translation>
    </message>
    <message>
        <source>Name a condition and save it for later: &quot;Add to history &quot; on the TQuor page asks for a caption and stores the condition under the set chosen here. Pick a saved condition in the box to apply it; the matching records below turn yellow. One store file holds several sets of conditions.</source>
        <translation>Pomenujte podmienku a uložte si ju na neskôr: „Pridať do histórie“ na stránke TQuor sa opýta na názov a uloží podmienku do sady zvolenej tu. Výberom uloženej podmienky v poli ju použijete; vyhovujúce záznamy nižšie zožltnú. Jeden súbor uchováva niekoľko sád podmienok.</translation>
    </message>
    <message>
        <source>To serve for selection concrete function, these are lucid according to a group.</source>
        <translation>Slúži na výber konkrétnej funkcie; funkcie sú prehľadne rozdelené podľa skupín.</translation>
    </message>
    <message>
        <source>TQuorParams</source>
        <translation>TQuorParams</translation>
    </message>
    <message>
        <source>TQuorParams builds the call of the function chosen on the left: up to 6 parameters, each a constant or a field name picked from the list. The button beside a box opens a nested function whose call becomes the parameter.</source>
        <translation>TQuorParams zostaví volanie funkcie zvolenej vľavo: až 6 parametrov, každý konštanta alebo názov poľa vybraný zo zoznamu. Tlačidlo vedľa poľa otvorí vnorenú funkciu, ktorej volanie sa stane parametrom.</translation>
    </message>
    <message>
        <source>ArgPosition</source>
        <translation>ArgPosition</translation>
    </message>
    <message>
        <source>Compose a condition row by row: pick a connective, a field, a comparison and a value (or a second field) in the cells. Every change rebuilds the condition shown below the grid. Under &quot;Color &quot; the matching records are marked in the grid; under &quot;Filter&quot; every grid of the window shows only them.</source>
        <translation>Zostavte podmienku riadok po riadku: v bunkách vyberte spojku, pole, porovnanie a hodnotu (alebo druhé pole). Každá zmena znovu zostaví podmienku zobrazenú pod mriežkou. Pri voľbe „Farba“ sa vyhovujúce záznamy v mriežke označia; pri voľbe „Filter“ ukazuje každá mriežka okna iba ich.</translation>
    </message>
    <message>
        <source>Filter style</source>
        <translation>Spôsob filtra</translation>
    </message>
    <message>
        <source>TQuor computes an expression for the current record. Add a calculated field with a formula, or set a condition: the records that satisfy it are marked in yellow, and the navigator steps among them.</source>
        <translation>TQuor vypočíta výraz pre aktuálny záznam. Pridajte vypočítané pole so vzorcom alebo nastavte podmienku: záznamy, ktoré ju spĺňajú, sa označia žltou a navigátor sa pohybuje medzi nimi.</translation>
    </message>
    <message>
        <source>Component TQuorLIST is extension of TQuor component, so it can work with collection of components or conditions.</source>
        <translation>Komponent TQuorLIST je rozšírením komponentu TQuor, takže dokáže pracovať s kolekciou výrazov alebo podmienok.</translation>
    </message>
    <message>
        <source>QuorList fields</source>
        <translation>Polia QuorList</translation>
    </message>
    <message>
        <source>The formula gives no value on any record, so no column is added:
%s</source>
        <translation>Vzorec nedáva hodnotu na žiadnom zázname, preto sa stĺpec nepridá:
%s</translation>
    </message>
    <message>
        <source>it is empty on every record</source>
        <translation>na každom zázname je prázdny</translation>
    </message>
    <message>
        <source>No browser could be opened. The page is in %s</source>
        <translation>Nepodarilo sa otvoriť prehliadač. Stránka je v %s</translation>
    </message>
    <message>
        <source>Records in filter : %d</source>
        <translation>Záznamov vo filtri : %d</translation>
    </message>
    <message>
        <source>QUOR Library demo.</source>
        <translation>Ukážka knižnice QUOR.</translation>
    </message>
    <message>
        <source>Qt model/view</source>
        <translation>Qt model/pohľad</translation>
    </message>
    <message>
        <source>&amp;About library</source>
        <translation>&amp;O knižnici</translation>
    </message>
    <message>
        <source>F&amp;ormula:</source>
        <translation>&amp;Vzorec:</translation>
    </message>
    <message>
        <source>A&amp;dd field</source>
        <translation>&amp;Pridať pole</translation>
    </message>
    <message>
        <source>&amp;Condition:</source>
        <translation>Po&amp;dmienka:</translation>
    </message>
    <message>
        <source>Set &amp;filter</source>
        <translation>&amp;Filtrovať</translation>
    </message>
    <message>
        <source>&amp;Number of records</source>
        <translation>Počet zá&amp;znamov</translation>
    </message>
    <message>
        <source>Add to &amp;history </source>
        <translation>Pridať do &amp;histórie</translation>
    </message>
    <message>
        <source>Show &amp;HTML</source>
        <translation>Zobraziť &amp;HTML</translation>
    </message>
    <message>
        <source>Show function &amp;call</source>
        <translation>Zobraziť &amp;volanie funkcie</translation>
    </message>
    <message>
        <source>Condition - source code : </source>
        <translation>Podmienka - zdrojový text : </translation>
    </message>
    <message>
        <source>%s
The history of conditions cannot be read; the program starts without it, and conditions added now are not saved.</source>
        <translation>%s
Históriu podmienok nemožno prečítať; program sa spustí bez nej a podmienky pridané teraz sa neuložia.</translation>
    </message>
    <message>
        <source>Saved &amp;condition:</source>
        <translation>Uložená &amp;podmienka:</translation>
    </message>
    <message>
        <source>Field &amp;names</source>
        <translation>&amp;Názvy polí</translation>
    </message>
    <message>
        <source>Display &amp;label</source>
        <translation>&amp;Popisy polí</translation>
    </message>
    <message>
        <source>C&amp;olor </source>
        <translation>Fa&amp;rba</translation>
    </message>
    <message>
        <source>&amp;Filter</source>
        <translation>&amp;Filter</translation>
    </message>
</context>
<context>
    <name>quor::ConditionBuilder</name>
    <message>
        <source>equals</source>
        <translation>sa rovná</translation>
    </message>
    <message>
        <source>does not equal</source>
        <translation>sa nerovná</translation>
    </message>
    <message>
        <source>is less than</source>
        <translation>je menší ako</translation>
    </message>
    <message>
        <source>is at most</source>
        <translation>je najviac</translation>
    </message>
    <message>
        <source>is greater than</source>
        <translation>je väčší ako</translation>
    </message>
    <message>
        <source>is at least</source>
        <translation>je najmenej</translation>
    </message>
    <message>
        <source>is between</source>
        <translation>je medzi</translation>
    </message>
    <message>
        <source>is one of</source>
        <translation>je jedna z hodnôt</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>je prázdne</translation>
    </message>
    <message>
        <source>contains</source>
        <translation>obsahuje</translation>
    </message>
    <message>
        <source>starts with</source>
        <translation>začína na</translation>
    </message>
    <message>
        <source>ends with</source>
        <translation>končí na</translation>
    </message>
    <message>
        <source>is like (? and *)</source>
        <translation>zodpovedá vzoru (? a *)</translation>
    </message>
    <message>
        <source>sounds like</source>
        <translation>znie ako</translation>
    </message>
    <message>
        <source>contains with errors</source>
        <translation>obsahuje s chybami</translation>
    </message>
    <message>
        <source>all of</source>
        <translation>všetky z</translation>
    </message>
    <message>
        <source>any of</source>
        <translation>niektorá z</translation>
    </message>
    <message>
        <source>none of</source>
        <translation>žiadna z</translation>
    </message>
    <message>
        <source>Drag to move (or Alt+Up, Alt+Down)</source>
        <translation>Presuňte ťahaním (alebo Alt+Hore, Alt+Dole)</translation>
    </message>
    <message>
        <source>true</source>
        <translation>pravda</translation>
    </message>
    <message>
        <source>and</source>
        <translation>a</translation>
    </message>
    <message>
        <source>values separated by ;</source>
        <translation>hodnoty oddelené ;</translation>
    </message>
    <message>
        <source>errors at most</source>
        <translation>chýb najviac</translation>
    </message>
    <message>
        <source>the value</source>
        <translation>hodnota</translation>
    </message>
    <message>
        <source>the field %1</source>
        <translation>pole %1</translation>
    </message>
    <message>
        <source>expression</source>
        <translation>výraz</translation>
    </message>
    <message>
        <source>any condition</source>
        <translation>ľubovoľná podmienka</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Odstrániť</translation>
    </message>
    <message>
        <source>Remove this rule (Ctrl+Delete)</source>
        <translation>Odstrániť toto pravidlo (Ctrl+Delete)</translation>
    </message>
    <message>
        <source>Add rule</source>
        <translation>Pridať pravidlo</translation>
    </message>
    <message>
        <source>Add a rule to this group (Ctrl+R)</source>
        <translation>Pridať pravidlo do tejto skupiny (Ctrl+R)</translation>
    </message>
    <message>
        <source>Add group</source>
        <translation>Pridať skupinu</translation>
    </message>
    <message>
        <source>Add a group to this group (Ctrl+G)</source>
        <translation>Pridať skupinu do tejto skupiny (Ctrl+G)</translation>
    </message>
    <message>
        <source>Remove this group (Ctrl+Delete)</source>
        <translation>Odstrániť túto skupinu (Ctrl+Delete)</translation>
    </message>
    <message>
        <source>(every row)</source>
        <translation>(všetky riadky)</translation>
    </message>
    <message>
        <source>Matching rows: …</source>
        <translation>Vyhovujúce riadky: …</translation>
    </message>
    <message>
        <source>Matching rows: —</source>
        <translation>Vyhovujúce riadky: —</translation>
    </message>
    <message>
        <source>Matching rows: %1</source>
        <translation>Vyhovujúce riadky: %1</translation>
    </message>
</context>
<context>
    <name>quor::FilterRow</name>
    <message>
        <source>filter</source>
        <translation>filter</translation>
    </message>
    <message>
        <source>Filter of %1</source>
        <translation>Filter stĺpca %1</translation>
    </message>
    <message>
        <source>&gt;100  &lt;&gt;0  =  2020..2021  Ceres*  or a value</source>
        <translation>&gt;100  &lt;&gt;0  =  2020..2021  Ceres*  alebo hodnota</translation>
    </message>
    <message>
        <source>(every row)</source>
        <translation>(všetky riadky)</translation>
    </message>
    <message>
        <source>Builder…</source>
        <translation>Návrhár…</translation>
    </message>
    <message>
        <source>Edit this condition as a tree of groups and rules</source>
        <translation>Upraviť túto podmienku ako strom skupín a pravidiel</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Podmienka</translation>
    </message>
</context>
</TS>
