<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>quor::Catalogue</name>
    <message>
        <source>Plus, counting the arguments (number or text)</source>
        <translation>Plus, sčítání argumentů (čísla nebo textu)</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>Minus</translation>
    </message>
    <message>
        <source>Multiplication</source>
        <translation>Násobení</translation>
    </message>
    <message>
        <source>Dividing</source>
        <translation>Dělení</translation>
    </message>
    <message>
        <source>Logical and operation, valid if valid all arguments</source>
        <translation>Logický součin (AND), platí, pokud platí všechny argumenty</translation>
    </message>
    <message>
        <source>Logical or operation, valid if valid at least one argument</source>
        <translation>Logický součet (OR), platí, pokud platí alespoň jeden argument</translation>
    </message>
    <message>
        <source>Logical xor operation , valid if all arguments are different</source>
        <translation>Výlučný logický součet (XOR), platí, pokud jsou všechny argumenty různé</translation>
    </message>
    <message>
        <source>Major than</source>
        <translation>Větší než</translation>
    </message>
    <message>
        <source>Major or straight than</source>
        <translation>Větší nebo rovno</translation>
    </message>
    <message>
        <source>Less than</source>
        <translation>Menší než</translation>
    </message>
    <message>
        <source>Less or straight than</source>
        <translation>Menší nebo rovno</translation>
    </message>
    <message>
        <source>Straight</source>
        <translation>Rovná se</translation>
    </message>
    <message>
        <source>Various</source>
        <translation>Nerovná se</translation>
    </message>
    <message>
        <source>Accelerated test, if the number is between two values.</source>
        <translation>Rychlý test, zda je číslo mezi dvěma hodnotami.</translation>
    </message>
    <message>
        <source>Accelerated test, if the string is between two values.</source>
        <translation>Rychlý test, zda je řetězec mezi dvěma hodnotami.</translation>
    </message>
    <message>
        <source>A residual after dividing</source>
        <translation>Zbytek po dělení</translation>
    </message>
    <message>
        <source>Integral dividing</source>
        <translation>Celočíselné dělení</translation>
    </message>
    <message>
        <source>Test, if first string occur in second string.</source>
        <translation>Test, zda se první řetězec vyskytuje ve druhém řetězci.</translation>
    </message>
    <message>
        <source>AnsiCompareStr compares strings based on the current Windows locale and is case sensitive.</source>
        <translation>AnsiCompareStr porovná řetězce podle aktuálního národního prostředí Windows a rozlišuje velká a malá písmena.</translation>
    </message>
    <message>
        <source>AnsiCompareText compares strings based on the current Windows locale and is not case sensitive.</source>
        <translation>AnsiCompareText porovná řetězce podle aktuálního národního prostředí Windows a nerozlišuje velká a malá písmena.</translation>
    </message>
    <message>
        <source>Concat concatenates two or more strings into one.</source>
        <translation>Concat spojí dva nebo více řetězců do jednoho.</translation>
    </message>
    <message>
        <source>Copy returns a substring of a string.</source>
        <translation>Copy vrátí podřetězec řetězce.</translation>
    </message>
    <message>
        <source>Delete removes a substring from a s string.</source>
        <translation>Delete odstraní podřetězec z řetězce.</translation>
    </message>
    <message>
        <source>Insert inserts a substring into a string beginning at a specified point.</source>
        <translation>Insert vloží podřetězec do řetězce od zadané pozice.</translation>
    </message>
    <message>
        <source>Replace searches for specific text and replaces it with new text.</source>
        <translation>Replace vyhledá zadaný text a nahradí ho novým textem.</translation>
    </message>
    <message>
        <source>Length returns the number of characters used in a string.</source>
        <translation>Length vrátí počet znaků v řetězci.</translation>
    </message>
    <message>
        <source>Pos returns the index value of the first character in a specified substring that occurs in a given string.</source>
        <translation>Pos vrátí pozici prvního znaku zadaného podřetězce v daném řetězci.</translation>
    </message>
    <message>
        <source>StringOfChar returns a string with the specified number of characters.</source>
        <translation>StringOfChar vrátí řetězec se zadaným počtem znaků.</translation>
    </message>
    <message>
        <source>LowerCase converts an ASCII string to lowercase.</source>
        <translation>LowerCase převede řetězec ASCII na malá písmena.</translation>
    </message>
    <message>
        <source>UpperCase returns a string in uppercase.</source>
        <translation>UpperCase vrátí řetězec velkými písmeny.</translation>
    </message>
    <message>
        <source>AnsiLowerCase converts the given string to lower case.</source>
        <translation>AnsiLowerCase převede zadaný řetězec na malá písmena.</translation>
    </message>
    <message>
        <source>AnsiLowerCase converts the given string to upper case.</source>
        <translation>AnsiLowerCase převede zadaný řetězec na velká písmena.</translation>
    </message>
    <message>
        <source>Trim trims a string of leading and trailing spaces and control characters.</source>
        <translation>Trim odstraní z řetězce úvodní a koncové mezery a řídicí znaky.</translation>
    </message>
    <message>
        <source>TrimLeft trims string of leading spaces and control characters.</source>
        <translation>TrimLeft odstraní z řetězce úvodní mezery a řídicí znaky.</translation>
    </message>
    <message>
        <source>TrimRight trims string of trailing spaces and control characters.</source>
        <translation>TrimRight odstraní z řetězce koncové mezery a řídicí znaky.</translation>
    </message>
    <message>
        <source>Search a text in the another text with mistakes and faults</source>
        <translation>Vyhledá text v jiném textu s tolerancí překlepů a chyb</translation>
    </message>
    <message>
        <source>Search a text in all fields of the table</source>
        <translation>Vyhledá text ve všech polích tabulky</translation>
    </message>
    <message>
        <source>Search a text in all fields of the table also with diacritical</source>
        <translation>Vyhledá text ve všech polích tabulky, i s diakritikou</translation>
    </message>
    <message>
        <source>CompareStr compares strings case sensitively.</source>
        <translation>CompareStr porovná řetězce s rozlišením velkých a malých písmen.</translation>
    </message>
    <message>
        <source>CompareText compares strings by ordinal value and is not case sensitive.</source>
        <translation>CompareText porovná řetězce podle ordinálních hodnot znaků a nerozlišuje velká a malá písmena.</translation>
    </message>
    <message>
        <source>QuotedStr returns the quoted version of a string.</source>
        <translation>QuotedStr vrátí řetězec uzavřený v uvozovkách.</translation>
    </message>
    <message>
        <source>AnsiQuotedStr returns the quoted version of a string.</source>
        <translation>AnsiQuotedStr vrátí řetězec uzavřený v uvozovkách.</translation>
    </message>
    <message>
        <source>AnsiExtractQuotedStr converts a quoted string into an unquoted string.</source>
        <translation>AnsiExtractQuotedStr převede řetězec v uvozovkách na řetězec bez uvozovek.</translation>
    </message>
    <message>
        <source>AnsiPos locates the position of a substring within a string.</source>
        <translation>AnsiPos najde pozici podřetězce v řetězci.</translation>
    </message>
    <message>
        <source>Returns the text situated in front of specific note.</source>
        <translation>Vrátí text nacházející se před zadaným oddělovačem.</translation>
    </message>
    <message>
        <source>Returns the text situated behind specific note.</source>
        <translation>Vrátí text nacházející se za zadaným oddělovačem.</translation>
    </message>
    <message>
        <source>Returns the text in a definite length left.</source>
        <translation>Vrátí zadaný počet znaků textu zleva.</translation>
    </message>
    <message>
        <source>Returns the text in a definite length forward.</source>
        <translation>Vrátí zadaný počet znaků textu zprava.</translation>
    </message>
    <message>
        <source>Chr returns the character for a specified ASCII value.</source>
        <translation>Chr vrátí znak se zadanou hodnotou ASCII.</translation>
    </message>
    <message>
        <source>Ord returns the ordinal value of an ordinal-type expression.</source>
        <translation>Ord vrátí ordinální hodnotu výrazu ordinálního typu.</translation>
    </message>
    <message>
        <source>Delete definite expressions from the text.</source>
        <translation>Odstraní z textu zadané výrazy.</translation>
    </message>
    <message>
        <source>Centring the text for definite number of chars.</source>
        <translation>Vycentruje text na zadaný počet znaků.</translation>
    </message>
    <message>
        <source>Compares a texts with using ? a *</source>
        <translation>Porovná texty s použitím zástupných znaků ? a *</translation>
    </message>
    <message>
        <source>Counting, how many words contains the text.</source>
        <translation>Spočítá, kolik slov obsahuje text.</translation>
    </message>
    <message>
        <source>Returns the word according to definite order.</source>
        <translation>Vrátí slovo podle zadaného pořadí.</translation>
    </message>
    <message>
        <source>Changes the first letter of everyone word to uppercase, and the rest to lowercase.</source>
        <translation>Změní první písmeno každého slova na velké a ostatní na malá.</translation>
    </message>
    <message>
        <source>Compares, if is same in english the sounds of two words.</source>
        <translation>Porovná, zda dvě slova v angličtině znějí stejně.</translation>
    </message>
    <message>
        <source>Date gets the current date.</source>
        <translation>Date vrátí aktuální datum.</translation>
    </message>
    <message>
        <source>DayOfWeek returns the day of the week for a specified date.</source>
        <translation>DayOfWeek vrátí den v týdnu pro zadané datum.</translation>
    </message>
    <message>
        <source>EncodeDate returns a TDateTime type for a specified Year, Month, and Day.</source>
        <translation>EncodeDate vrátí hodnotu typu TDateTime pro zadaný rok, měsíc a den.</translation>
    </message>
    <message>
        <source>EncodeTime returns a TDateTime type for a specified Hour, Min, Sec, and MSec.</source>
        <translation>EncodeTime vrátí hodnotu typu TDateTime pro zadanou hodinu, minutu, sekundu a milisekundu.</translation>
    </message>
    <message>
        <source>FormatDateTime formats a date-and-time value.</source>
        <translation>FormatDateTime naformátuje hodnotu data a času.</translation>
    </message>
    <message>
        <source>Year returns a Year for a specified DateTime</source>
        <translation>Year vrátí rok pro zadané datum a čas</translation>
    </message>
    <message>
        <source>Month returns a Month for a specified DateTime</source>
        <translation>Month vrátí měsíc pro zadané datum a čas</translation>
    </message>
    <message>
        <source>Day returns a Day for a specified DateTime</source>
        <translation>Day vrátí den pro zadané datum a čas</translation>
    </message>
    <message>
        <source>Week returns a Week number from beginning of the Year for a specified DateTime</source>
        <translation>Week vrátí číslo týdne od začátku roku pro zadané datum a čas</translation>
    </message>
    <message>
        <source>Century returns a century for a specified DateTime</source>
        <translation>Century vrátí století pro zadané datum a čas</translation>
    </message>
    <message>
        <source>Returns a month in roman type for a specified date</source>
        <translation>Vrátí měsíc římskými číslicemi pro zadané datum</translation>
    </message>
    <message>
        <source>Returns full name of the month for a specified date</source>
        <translation>Vrátí celý název měsíce pro zadané datum</translation>
    </message>
    <message>
        <source>Returns short name of the day for a specified date</source>
        <translation>Vrátí zkrácený název dne pro zadané datum</translation>
    </message>
    <message>
        <source>Returns full name of the day for a specified date</source>
        <translation>Vrátí celý název dne pro zadané datum</translation>
    </message>
    <message>
        <source>Time returns the current time.</source>
        <translation>Time vrátí aktuální čas.</translation>
    </message>
    <message>
        <source>Now returns the current date and time.</source>
        <translation>Now vrátí aktuální datum a čas.</translation>
    </message>
    <message>
        <source>IncMonth returns a date shifted by a specified number of months.</source>
        <translation>IncMonth vrátí datum posunuté o zadaný počet měsíců.</translation>
    </message>
    <message>
        <source>IncMonth returns a date shifted by a specified number of days.</source>
        <translation>IncMonth vrátí datum posunuté o zadaný počet dnů.</translation>
    </message>
    <message>
        <source>IsLeapYear indicates whether a specified year is a leap year.</source>
        <translation>IsLeapYear zjistí, zda je zadaný rok přestupný.</translation>
    </message>
    <message>
        <source>Returns number of the days in the month by a specified date.</source>
        <translation>Vrátí počet dní v měsíci pro zadané datum.</translation>
    </message>
    <message>
        <source>Returns number of a days between two dates.</source>
        <translation>Vrátí počet dní mezi dvěma daty.</translation>
    </message>
    <message>
        <source>Returns a hour (00-23)  for a specified time.</source>
        <translation>Vrátí hodinu (00-23) pro zadaný čas.</translation>
    </message>
    <message>
        <source>Returns a minuts (00-59) for a specified time.</source>
        <translation>Vrátí minuty (00-59) pro zadaný čas.</translation>
    </message>
    <message>
        <source>Returns a seconds (00-59) for a specified time.</source>
        <translation>Vrátí sekundy (00-59) pro zadaný čas.</translation>
    </message>
    <message>
        <source>ChangeFileExt changes the file extension.</source>
        <translation>ChangeFileExt změní příponu souboru.</translation>
    </message>
    <message>
        <source>ExpandFileName returns the full path of Filename.</source>
        <translation>ExpandFileName vrátí úplnou cestu souboru Filename.</translation>
    </message>
    <message>
        <source>ExtractFileDir extracts the drive and directory parts from FileName. </source>
        <translation>ExtractFileDir získá z FileName jednotku a adresář. </translation>
    </message>
    <message>
        <source>ExtractFileExt returns the extension portions of FileName.</source>
        <translation>ExtractFileExt vrátí příponu z FileName.</translation>
    </message>
    <message>
        <source>ExtractFileName extracts the name and extension parts of FileName. </source>
        <translation>ExtractFileName získá z FileName název a příponu souboru. </translation>
    </message>
    <message>
        <source>ExtractFilePath returns the drive and directory portions of FileName. </source>
        <translation>ExtractFilePath vrátí z FileName jednotku a adresář. </translation>
    </message>
    <message>
        <source>ExtractFileDrive returns the drive portion from FileName.</source>
        <translation>ExtractFileDrive vrátí z FileName jednotku.</translation>
    </message>
    <message>
        <source>ExpandUNCFileName returns the full path of FileName with the network drive portion in UNC format.</source>
        <translation>ExpandUNCFileName vrátí úplnou cestu souboru FileName se síťovou jednotkou ve formátu UNC.</translation>
    </message>
    <message>
        <source>ExtractRelativePath returns a relative path name, relative to a specific base directory.</source>
        <translation>ExtractRelativePath vrátí relativní cestu vzhledem k zadanému základnímu adresáři.</translation>
    </message>
    <message>
        <source>FileAge returns the date-and-time stamp of the specified file.</source>
        <translation>FileAge vrátí časové razítko (datum a čas) zadaného souboru.</translation>
    </message>
    <message>
        <source>FileExists tests if FileName exists.</source>
        <translation>FileExists zjistí, zda soubor FileName existuje.</translation>
    </message>
    <message>
        <source>FileSize returns the size of a file in bytes or the number of records in a record file.</source>
        <translation>FileSize vrátí velikost souboru v bajtech nebo počet záznamů v souboru záznamů.</translation>
    </message>
    <message>
        <source>FileSearch searchs a specified DOS path for a file.</source>
        <translation>FileSearch vyhledá soubor v zadané cestě DOS.</translation>
    </message>
    <message>
        <source>DiskFree returns the number of free bytes on a specified drive. </source>
        <translation>DiskFree vrátí počet volných bajtů na zadané jednotce. </translation>
    </message>
    <message>
        <source>DiskSize returns the size, in bytes, of the specified drive.</source>
        <translation>DiskSize vrátí velikost zadané jednotky v bajtech.</translation>
    </message>
    <message>
        <source>AnsiCompareFileName compares file names based on the current locale.</source>
        <translation>AnsiCompareFileName porovná názvy souborů podle aktuálního národního prostředí.</translation>
    </message>
    <message>
        <source>AnsiLowerCaseFileName converts a file name to lower case.</source>
        <translation>AnsiLowerCaseFileName převede název souboru na malá písmena.</translation>
    </message>
    <message>
        <source>AnsiUpperCaseFileName converts a file name to upper case.</source>
        <translation>AnsiUpperCaseFileName převede název souboru na velká písmena.</translation>
    </message>
    <message>
        <source>Abs returns an absolute value. </source>
        <translation>Abs vrátí absolutní hodnotu. </translation>
    </message>
    <message>
        <source>Frac returns the fractional part of a real number.</source>
        <translation>Frac vrátí desetinnou část reálného čísla.</translation>
    </message>
    <message>
        <source>Trunc truncates a real number to an integer.</source>
        <translation>Trunc ořízne reálné číslo na celé číslo.</translation>
    </message>
    <message>
        <source>Round returns the value of X rounded to the nearest whole number.</source>
        <translation>Round vrátí hodnotu X zaokrouhlenou na nejbližší celé číslo.</translation>
    </message>
    <message>
        <source>Hi returns the high-order byte of X as an unsigned value.</source>
        <translation>Hi vrátí vyšší bajt X jako hodnotu bez znaménka.</translation>
    </message>
    <message>
        <source>Int returns the integer part of a real number.</source>
        <translation>Int vrátí celou část reálného čísla.</translation>
    </message>
    <message>
        <source>Ln returns the natural log of a real expression.</source>
        <translation>Ln vrátí přirozený logaritmus reálného výrazu.</translation>
    </message>
    <message>
        <source>Lo returns the low order Byte of argument X.</source>
        <translation>Lo vrátí nižší bajt argumentu X.</translation>
    </message>
    <message>
        <source>Odd returns True if argument is an odd number.</source>
        <translation>Odd vrátí True, pokud je argument liché číslo.</translation>
    </message>
    <message>
        <source>Random generates random numbers within a specified range.</source>
        <translation>Random generuje náhodná čísla v zadaném rozsahu.</translation>
    </message>
    <message>
        <source>Sqr returns X squared</source>
        <translation>Sqr vrátí druhou mocninu X</translation>
    </message>
    <message>
        <source>Sqrt returns the square root of X.</source>
        <translation>Sqrt vrátí druhou odmocninu X.</translation>
    </message>
    <message>
        <source>Min returns a minimum value of arguments</source>
        <translation>Min vrátí nejmenší hodnotu z argumentů</translation>
    </message>
    <message>
        <source>Max returns a maximum value of arguments</source>
        <translation>Max vrátí největší hodnotu z argumentů</translation>
    </message>
    <message>
        <source>Exp returns the exponential of X.</source>
        <translation>Exp vrátí exponenciální funkci X (e na X).</translation>
    </message>
    <message>
        <source>Pi returns 3.1415926535897932385. </source>
        <translation>Pi vrátí 3.1415926535897932385. </translation>
    </message>
    <message>
        <source>LnXP1 returns the natural log of (X+1)</source>
        <translation>LnXP1 vrátí přirozený logaritmus (X+1)</translation>
    </message>
    <message>
        <source>Log10 calculates log base 10.</source>
        <translation>Log10 vypočítá logaritmus o základu 10.</translation>
    </message>
    <message>
        <source>Log2 calculates log base 2.</source>
        <translation>Log2 vypočítá logaritmus o základu 2.</translation>
    </message>
    <message>
        <source>LogN calculates log base N.</source>
        <translation>LogN vypočítá logaritmus o základu N.</translation>
    </message>
    <message>
        <source>IntPower calculates Base to the power of Exponent.</source>
        <translation>IntPower umocní základ (Base) na exponent (Exponent).</translation>
    </message>
    <message>
        <source>Power raises Base to any power.</source>
        <translation>Power umocní základ na libovolný exponent.</translation>
    </message>
    <message>
        <source>Mantissa separates the Mantissa of X</source>
        <translation>Mantissa vrátí mantisu X</translation>
    </message>
    <message>
        <source>Exponent separates the Exponents of X</source>
        <translation>Exponent vrátí exponent X</translation>
    </message>
    <message>
        <source>Ldexp calculates X * (2P)</source>
        <translation>Ldexp vypočítá X * (2P)</translation>
    </message>
    <message>
        <source>Ceil rounds variables up.</source>
        <translation>Ceil zaokrouhlí hodnotu nahoru.</translation>
    </message>
    <message>
        <source>Floor rounds variables down.</source>
        <translation>Floor zaokrouhlí hodnotu dolů.</translation>
    </message>
    <message>
        <source>if X&gt;0 returns 1, if X=0 return 0, else returns -1.</source>
        <translation>Pokud X&gt;0, vrátí 1, pokud X=0, vrátí 0, jinak vrátí -1.</translation>
    </message>
    <message>
        <source>Returns N*(N-1)*(N-2)* ...*2*1</source>
        <translation>Vrátí N*(N-1)*(N-2)* ...*2*1</translation>
    </message>
    <message>
        <source>Returns number of combinations of N over K.</source>
        <translation>Vrátí kombinační číslo N nad K.</translation>
    </message>
    <message>
        <source>Sin returns the sine of the angle in radians.</source>
        <translation>Sin vrátí sinus úhlu v radiánech.</translation>
    </message>
    <message>
        <source>Cos calculates the cosine of an angle.</source>
        <translation>Cos vypočítá kosinus úhlu.</translation>
    </message>
    <message>
        <source>Tan returns the tangent of X.</source>
        <translation>Tan vrátí tangens X.</translation>
    </message>
    <message>
        <source>Cotan calculates the cotangent of an angle.</source>
        <translation>Cotan vypočítá kotangens úhlu.</translation>
    </message>
    <message>
        <source>ArcSin calculates the inverse sine of the given number.</source>
        <translation>ArcSin vypočítá arkussinus zadaného čísla.</translation>
    </message>
    <message>
        <source>ArcCos calculates the inverse cosine of the given number.</source>
        <translation>ArcCos vypočítá arkuskosinus zadaného čísla.</translation>
    </message>
    <message>
        <source>ArcTan calculates the arctangent of the given number.</source>
        <translation>ArcTan vypočítá arkustangens zadaného čísla.</translation>
    </message>
    <message>
        <source>ArcTan2 calculates the arctangent angle and quadrant of the given number.</source>
        <translation>ArcTan2 vypočítá arkustangens zadaného čísla včetně kvadrantu.</translation>
    </message>
    <message>
        <source>Hypot calculates the length of the hypotenuse.</source>
        <translation>Hypot vypočítá délku přepony.</translation>
    </message>
    <message>
        <source>DegToRad returns the value of a degree measurement expressed in radians.</source>
        <translation>DegToRad převede hodnotu ve stupních na radiány.</translation>
    </message>
    <message>
        <source>RadToDeg converts radians to degrees.</source>
        <translation>RadToDeg převede radiány na stupně.</translation>
    </message>
    <message>
        <source>GradToRad converts grad measurements to radians.</source>
        <translation>GradToRad převede grady na radiány.</translation>
    </message>
    <message>
        <source>RadToGrad converts radians to grads.</source>
        <translation>RadToGrad převede radiány na grady.</translation>
    </message>
    <message>
        <source>CycleToRad converts an angle measurement from cycles to radians.</source>
        <translation>CycleToRad převede úhel z otáček na radiány.</translation>
    </message>
    <message>
        <source>RadToCycle converts radians to cycles.</source>
        <translation>RadToCycle převede radiány na otáčky.</translation>
    </message>
    <message>
        <source>Cosh calculates the hyperbolic cosine of an angle.</source>
        <translation>Cosh vypočítá hyperbolický kosinus úhlu.</translation>
    </message>
    <message>
        <source>Sinh returns the hyperbolic sine of an angle.</source>
        <translation>Sinh vrátí hyperbolický sinus úhlu.</translation>
    </message>
    <message>
        <source>Tanh returns the hyperbolic tangent of X.</source>
        <translation>Tanh vrátí hyperbolický tangens X.</translation>
    </message>
    <message>
        <source>ArcCosh calculates the inverse hyperbolic cosine of the given number.</source>
        <translation>ArcCosh vypočítá inverzní hyperbolický kosinus zadaného čísla.</translation>
    </message>
    <message>
        <source>ArcSinh calculates the inverse hyperbolic sine of the given number.</source>
        <translation>ArcSinh vypočítá inverzní hyperbolický sinus zadaného čísla.</translation>
    </message>
    <message>
        <source>ArcTanh calculates the inverse hyperbolic tangent of the given number.</source>
        <translation>ArcTanh vypočítá inverzní hyperbolický tangens zadaného čísla.</translation>
    </message>
    <message>
        <source>Returns circumference of a circle.</source>
        <translation>Vrátí obvod kruhu.</translation>
    </message>
    <message>
        <source>Returns content of a circle.</source>
        <translation>Vrátí obsah kruhu.</translation>
    </message>
    <message>
        <source>Conversion to string</source>
        <translation>Převod na řetězec</translation>
    </message>
    <message>
        <source>Conversion to integer</source>
        <translation>Převod na celé číslo</translation>
    </message>
    <message>
        <source>Conversion to boolean</source>
        <translation>Převod na logickou hodnotu</translation>
    </message>
    <message>
        <source>Conversion to real number</source>
        <translation>Převod na reálné číslo</translation>
    </message>
    <message>
        <source>Transfers whole number in to the texts form.</source>
        <translation>Převede celé číslo na slovní zápis.</translation>
    </message>
    <message>
        <source>DateTimeToStr converts a variable of type TDateTime to a string.</source>
        <translation>DateTimeToStr převede hodnotu typu TDateTime na řetězec.</translation>
    </message>
    <message>
        <source>DateTimeToString converts a variable to a string using the specified Format.</source>
        <translation>DateTimeToString převede hodnotu na řetězec podle zadaného formátu.</translation>
    </message>
    <message>
        <source>DateToStr converts a variable of type TDateTime to a formatted string. </source>
        <translation>DateToStr převede hodnotu typu TDateTime na formátovaný řetězec. </translation>
    </message>
    <message>
        <source>FloatToStr converts a floating point value to a string.</source>
        <translation>FloatToStr převede číslo s plovoucí desetinnou čárkou na řetězec.</translation>
    </message>
    <message>
        <source>CurrToStr converts a currency variable to a string.</source>
        <translation>CurrToStr převede měnovou hodnotu na řetězec.</translation>
    </message>
    <message>
        <source>FormatFloat formats a floating point value.</source>
        <translation>FormatFloat naformátuje číslo s plovoucí desetinnou čárkou.</translation>
    </message>
    <message>
        <source>IntToHex returns the hex representation of an integer.</source>
        <translation>IntToHex vrátí hexadecimální zápis celého čísla.</translation>
    </message>
    <message>
        <source>StrToDate converts a string to a date format. </source>
        <translation>StrToDate převede řetězec na datum. </translation>
    </message>
    <message>
        <source>StrToDateTime converts a string into TDateTime format. </source>
        <translation>StrToDateTime převede řetězec na hodnotu typu TDateTime. </translation>
    </message>
    <message>
        <source>StrToFloat converts given string to a floating-point value. </source>
        <translation>StrToFloat převede zadaný řetězec na číslo s plovoucí desetinnou čárkou. </translation>
    </message>
    <message>
        <source>StrToCurr converts a floating point number to a currency value. </source>
        <translation>StrToCurr převede řetězec na měnovou hodnotu. </translation>
    </message>
    <message>
        <source>StrToInt converts a string representing an integer (decimal or hex notation) to a number.</source>
        <translation>StrToInt převede řetězec představující celé číslo (v desítkovém nebo šestnáctkovém zápisu) na číslo.</translation>
    </message>
    <message>
        <source>StrToTime converts a string to a time value.</source>
        <translation>StrToTime převede řetězec na čas.</translation>
    </message>
    <message>
        <source>IntToStr converts an integer to a string.</source>
        <translation>IntToStr převede celé číslo na řetězec.</translation>
    </message>
    <message>
        <source>FloatToStrF converts a floating point value to a string, using a specified Format, Precision, and Digits. </source>
        <translation>FloatToStrF převede číslo s plovoucí desetinnou čárkou na řetězec podle zadaného formátu, přesnosti a počtu číslic. </translation>
    </message>
    <message>
        <source>CurrToStrF converts a currency variable to a string of a specified format. </source>
        <translation>CurrToStrF převede měnovou hodnotu na řetězec v zadaném formátu. </translation>
    </message>
    <message>
        <source>FormatCurr formats a currency value. </source>
        <translation>FormatCurr naformátuje měnovou hodnotu. </translation>
    </message>
    <message>
        <source>TimeToStr returns a string from a TDateTime variable.</source>
        <translation>TimeToStr převede čas z hodnoty typu TDateTime na řetězec.</translation>
    </message>
    <message>
        <source>Converts integer value to Roman representation.</source>
        <translation>Převede celé číslo na římské číslice.</translation>
    </message>
    <message>
        <source>Conditional expression - if condition is valid(first parameter), the the result is second parameter, if not, the result is third parameter.</source>
        <translation>Podmíněný výraz - pokud platí podmínka (první parametr), výsledkem je druhý parametr, jinak třetí parametr.</translation>
    </message>
    <message>
        <source>SysErrorMessage converts Win32 API error codes into strings.</source>
        <translation>SysErrorMessage převede chybové kódy Win32 API na řetězce.</translation>
    </message>
    <message>
        <source>Returns string to local settings of Windows.</source>
        <translation>Vrátí řetězec podle místního nastavení Windows.</translation>
    </message>
    <message>
        <source>DoubleDecliningBalance calculates the depreciation of an asset using the double-declining balance method.</source>
        <translation>DoubleDecliningBalance vypočítá odpis majetku metodou dvojnásobně klesajícího zůstatku.</translation>
    </message>
    <message>
        <source>FutureValue calculates the future value of an investment.</source>
        <translation>FutureValue vypočítá budoucí hodnotu investice.</translation>
    </message>
    <message>
        <source>InterestPayment calculates the interest portion of a loan payment.</source>
        <translation>InterestPayment vypočítá úrokovou část splátky úvěru.</translation>
    </message>
    <message>
        <source>InterestRate returns the interest rate required to increase PresentValue to FutureValue.</source>
        <translation>InterestRate vrátí úrokovou sazbu potřebnou ke zvýšení současné hodnoty (PresentValue) na budoucí hodnotu (FutureValue).</translation>
    </message>
    <message>
        <source>NumberOfPeriods returns the number of payment periods for an investment.</source>
        <translation>NumberOfPeriods vrátí počet platebních období investice.</translation>
    </message>
    <message>
        <source>Payment calculates a fully amortized payment.</source>
        <translation>Payment vypočítá splátku plně amortizovaného úvěru.</translation>
    </message>
    <message>
        <source>PeriodPayment returns the principal amount from a full payment.</source>
        <translation>PeriodPayment vrátí část splátky připadající na jistinu.</translation>
    </message>
    <message>
        <source>PresentValue calculates the present value of an investment.</source>
        <translation>PresentValue vypočítá současnou hodnotu investice.</translation>
    </message>
    <message>
        <source>SLNDepreciation returns the straight-line depreciation allowance of an asset.</source>
        <translation>SLNDepreciation vrátí rovnoměrný (lineární) odpis majetku.</translation>
    </message>
    <message>
        <source>SYDDepreciation calculates depreciation for an asset.</source>
        <translation>SYDDepreciation vypočítá odpis majetku metodou součtu číslic let.</translation>
    </message>
    <message>
        <source>All functions</source>
        <translation>Všechny funkce</translation>
    </message>
    <message>
        <source>Operators</source>
        <translation>Operátory</translation>
    </message>
    <message>
        <source>Text functions</source>
        <translation>Textové funkce</translation>
    </message>
    <message>
        <source>Numeric functions</source>
        <translation>Numerické funkce</translation>
    </message>
    <message>
        <source>Date &amp; Time</source>
        <translation>Datum a čas</translation>
    </message>
    <message>
        <source>Goniometric &amp; Geometric</source>
        <translation>Goniometrické a geometrické</translation>
    </message>
    <message>
        <source>Financial functions</source>
        <translation>Finanční funkce</translation>
    </message>
    <message>
        <source>Converter functions</source>
        <translation>Převodní funkce</translation>
    </message>
    <message>
        <source>Functions with files</source>
        <translation>Funkce se soubory</translation>
    </message>
    <message>
        <source>Different functions</source>
        <translation>Různé funkce</translation>
    </message>
</context>
<context>
    <name>quor::Conditions</name>
    <message>
        <source>Save expression/condition</source>
        <translation>Uložit výraz/podmínku</translation>
    </message>
    <message>
        <source>Expression/Condition</source>
        <translation>Výraz/Podmínka</translation>
    </message>
    <message>
        <source>Error in condition ...</source>
        <translation>Chyba v podmínce ...</translation>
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
        <translation>Proměnná</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historie</translation>
    </message>
</context>
<context>
    <name>quor::Pickers</name>
    <message>
        <source>Group of functions</source>
        <translation>Skupina funkcí</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funkce</translation>
    </message>
    <message>
        <source>Nested function</source>
        <translation>Vnořená funkce</translation>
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
        <translation>Zrušit</translation>
    </message>
</context>
<context>
    <name>quor::TDBNavigator</name>
    <message>
        <source>Delete record?</source>
        <translation>Smazat záznam?</translation>
    </message>
</context>
<context>
    <name>quor::demo::IntegralPage</name>
    <message>
        <source>Computing the integral ...</source>
        <translation>Počítám integrál ...</translation>
    </message>
    <message>
        <source>Integral</source>
        <translation>Integrál</translation>
    </message>
    <message>
        <source>&amp;Formula for integration, integrate for variable X</source>
        <translation>&amp;Vzorec pro integraci, integruje se podle proměnné X</translation>
    </message>
    <message>
        <source>&amp;Down level</source>
        <translation>&amp;Dolní mez</translation>
    </message>
    <message>
        <source>&amp;Up level</source>
        <translation>&amp;Horní mez</translation>
    </message>
    <message>
        <source>&amp;Number of steps</source>
        <translation>&amp;Počet kroků</translation>
    </message>
    <message>
        <source>Com&amp;pute</source>
        <translation>V&amp;ypočítat</translation>
    </message>
</context>
<context>
    <name>quor::demo::ModelViewPage</name>
    <message>
        <source>Filtering the records ...</source>
        <translation>Filtruji záznamy ...</translation>
    </message>
    <message>
        <source>(filtering cancelled: the condition before stays in force)</source>
        <translation>(filtrování zrušeno: platí předchozí podmínka)</translation>
    </message>
    <message>
        <source>Discovered</source>
        <translation>Objeveno</translation>
    </message>
    <message>
        <source>Qt&apos;s QSqlTableModel over the sample table, a calculated column &quot;%1&quot; = %2 from a ColumnsProxyModel, and a FilterProxyModel whose condition is typed below. Every edit that compiles filters at once; an error is underlined where it is.</source>
        <translation>QSqlTableModel z Qt nad vzorovou tabulkou, vypočtený sloupec „%1“ = %2 z ColumnsProxyModel a FilterProxyModel, jehož podmínka se píše níže. Každá úprava, kterou lze přeložit, hned filtruje; chyba je podtržena tam, kde je.</translation>
    </message>
    <message>
        <source>&amp;Condition:</source>
        <translation>&amp;Podmínka:</translation>
    </message>
    <message>
        <source>%1 of %2 records</source>
        <translation>%1 z %2 záznamů</translation>
    </message>
</context>
<context>
    <name>quor::demo::ProgressRun</name>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
</context>
<context>
    <name>quor::demo::TAboutFmt</name>
    <message>
        <source>Quor library, version 2.0</source>
        <translation>Knihovna Quor, verze 2.0</translation>
    </message>
    <message>
        <source>Expressions typed by users, computed at run time.</source>
        <translation>Výrazy zadané uživateli, počítané za běhu.</translation>
    </message>
</context>
<context>
    <name>quor::demo::TForm1</name>
    <message>
        <source>Searching for a matching record ...</source>
        <translation>Hledám vyhovující záznam ...</translation>
    </message>
    <message>
        <source>Counting the records ...</source>
        <translation>Počítám záznamy ...</translation>
    </message>
    <message>
        <source>Filtering the records ...</source>
        <translation>Filtruji záznamy ...</translation>
    </message>
    <message>
        <source>About library</source>
        <translation>O knihovně</translation>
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
        <translation>Seznamy a combo boxy</translation>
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
        <translation>Další funkce a procedury</translation>
    </message>
    <message>
        <source>Quor is a library of components that calculate expressions and conditions which the user of an application types at run time: alone, or once for every record of a table. Visual components let the user compose expressions and conditions without knowing their syntax, and a history component saves named conditions for reuse.</source>
        <translation>Quor je knihovna komponent, které počítají výrazy a podmínky zadané uživatelem aplikace za běhu: samostatně nebo jednou pro každý záznam tabulky. Vizuální komponenty umožňují sestavit výrazy a podmínky bez znalosti jejich syntaxe a komponenta historie ukládá pojmenované podmínky pro další použití.</translation>
    </message>
    <message>
        <source>Quor calculated field</source>
        <translation>Počítané pole Quor</translation>
    </message>
    <message>
        <source>Write a formula or take it from the list. Than press button to add the field. Desired value displays like a first column in the grid.</source>
        <translation>Napište vzorec nebo jej vyberte ze seznamu. Potom stiskněte tlačítko a pole se přidá. Výsledná hodnota se zobrazí jako první sloupec mřížky.</translation>
    </message>
    <message>
        <source>Quor filter</source>
        <translation>Filtr Quor</translation>
    </message>
    <message>
        <source>Write condition or take it from the list. Than press pushbutton to regulate afilter. In the gride are display emphasized these lines, which discharges condition For navigation on emphasized lines use DBNavigator.</source>
        <translation>Napište podmínku nebo ji vyberte ze seznamu. Potom stiskněte tlačítko a nastaví se filtr. V mřížce se zvýrazní řádky, které podmínku splňují. K pohybu po zvýrazněných řádcích použijte DBNavigator.</translation>
    </message>
    <message>
        <source>Quor calculated fields</source>
        <translation>Počítaná pole Quor</translation>
    </message>
    <message>
        <source>Add as many calculated fields as you like: each press of the button adds one more column computed by the formula in the box.</source>
        <translation>Přidejte libovolný počet počítaných polí: každé stisknutí tlačítka přidá další sloupec vypočtený podle vzorce v poli.</translation>
    </message>
    <message>
        <source>Export to HTML</source>
        <translation>Export do HTML</translation>
    </message>
    <message>
        <source>procedure CreateFunctionHTML(FileName : string; Style : TQuorHtml);

Export function list to HTML file.</source>
        <translation>procedure CreateFunctionHTML(FileName : string; Style : TQuorHtml);

Export seznamu funkcí do souboru HTML.</translation>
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
        <translation>Slouží k výběru skupiny funkcí ve formě combo boxu.</translation>
    </message>
    <message>
        <source>TQuorFnComboBox</source>
        <translation>TQuorFnComboBox</translation>
    </message>
    <message>
        <source>To serve for selection one concrete function form elected selection of functions in a form listbox.</source>
        <translation>Slouží k výběru jedné konkrétní funkce z vybrané skupiny funkcí ve formě combo boxu.</translation>
    </message>
    <message>
        <source>TQuorFnGroupList</source>
        <translation>TQuorFnGroupList</translation>
    </message>
    <message>
        <source>Select group of functions.</source>
        <translation>Vyberte skupinu funkcí.</translation>
    </message>
    <message>
        <source>TQuorFnListBox</source>
        <translation>TQuorFnListBox</translation>
    </message>
    <message>
        <source>To serve for selection one concrete function from elected selecting functions.</source>
        <translation>Slouží k výběru jedné konkrétní funkce z vybrané skupiny funkcí.</translation>
    </message>
    <message>
        <source>Set of conditions</source>
        <translation>Sada podmínek</translation>
    </message>
    <message>
        <source>Name a condition and save it for later: &quot;Add to history &quot; on the TQuor page asks for a caption and stores the condition under the set chosen here. Pick a saved condition in the box to apply it; the matching records below turn yellow. One store file holds several sets of conditions.</source>
        <translation>Pojmenujte podmínku a uložte si ji na později: „Přidat do historie“ na stránce TQuor se zeptá na název a uloží podmínku do sady zvolené zde. Výběrem uložené podmínky v poli ji použijete; vyhovující záznamy níže zežloutnou. Jeden soubor uchovává několik sad podmínek.</translation>
    </message>
    <message>
        <source>To serve for selection concrete function, these are lucid according to a group.</source>
        <translation>Slouží k výběru konkrétní funkce; funkce jsou přehledně rozděleny podle skupin.</translation>
    </message>
    <message>
        <source>TQuorParams</source>
        <translation>TQuorParams</translation>
    </message>
    <message>
        <source>TQuorParams builds the call of the function chosen on the left: up to 6 parameters, each a constant or a field name picked from the list. The button beside a box opens a nested function whose call becomes the parameter.</source>
        <translation>TQuorParams sestaví volání funkce zvolené vlevo: až 6 parametrů, každý konstanta nebo název pole vybraný ze seznamu. Tlačítko vedle pole otevře vnořenou funkci, jejíž volání se stane parametrem.</translation>
    </message>
    <message>
        <source>ArgPosition</source>
        <translation>ArgPosition</translation>
    </message>
    <message>
        <source>Compose a condition row by row: pick a connective, a field, a comparison and a value (or a second field) in the cells. Every change rebuilds the condition shown below the grid. Under &quot;Color &quot; the matching records are marked in the grid; under &quot;Filter&quot; every grid of the window shows only them.</source>
        <translation>Sestavte podmínku řádek po řádku: v buňkách vyberte spojku, pole, porovnání a hodnotu (nebo druhé pole). Každá změna znovu sestaví podmínku zobrazenou pod mřížkou. Při volbě „Barva“ se vyhovující záznamy v mřížce označí; při volbě „Filtr“ ukazuje každá mřížka okna jen je.</translation>
    </message>
    <message>
        <source>Filter style</source>
        <translation>Způsob filtru</translation>
    </message>
    <message>
        <source>TQuor computes an expression for the current record. Add a calculated field with a formula, or set a condition: the records that satisfy it are marked in yellow, and the navigator steps among them.</source>
        <translation>TQuor vypočte výraz pro aktuální záznam. Přidejte počítané pole se vzorcem nebo nastavte podmínku: záznamy, které ji splňují, se označí žlutě a navigátor se pohybuje mezi nimi.</translation>
    </message>
    <message>
        <source>Component TQuorLIST is extension of TQuor component, so it can work with collection of components or conditions.</source>
        <translation>Komponenta TQuorLIST je rozšířením komponenty TQuor, takže umí pracovat s kolekcí výrazů nebo podmínek.</translation>
    </message>
    <message>
        <source>QuorList fields</source>
        <translation>Pole QuorList</translation>
    </message>
    <message>
        <source>The formula gives no value on any record, so no column is added:
%s</source>
        <translation>Vzorec nedává hodnotu na žádném záznamu, proto se sloupec nepřidá:
%s</translation>
    </message>
    <message>
        <source>it is empty on every record</source>
        <translation>na každém záznamu je prázdný</translation>
    </message>
    <message>
        <source>No browser could be opened. The page is in %s</source>
        <translation>Nepodařilo se otevřít prohlížeč. Stránka je v %s</translation>
    </message>
    <message>
        <source>Records in filter : %d</source>
        <translation>Záznamů ve filtru : %d</translation>
    </message>
    <message>
        <source>QUOR Library demo.</source>
        <translation>Ukázka knihovny QUOR.</translation>
    </message>
    <message>
        <source>Qt model/view</source>
        <translation>Qt model/pohled</translation>
    </message>
    <message>
        <source>&amp;About library</source>
        <translation>&amp;O knihovně</translation>
    </message>
    <message>
        <source>F&amp;ormula:</source>
        <translation>&amp;Vzorec:</translation>
    </message>
    <message>
        <source>A&amp;dd field</source>
        <translation>&amp;Přidat pole</translation>
    </message>
    <message>
        <source>&amp;Condition:</source>
        <translation>Po&amp;dmínka:</translation>
    </message>
    <message>
        <source>Set &amp;filter</source>
        <translation>&amp;Filtrovat</translation>
    </message>
    <message>
        <source>&amp;Number of records</source>
        <translation>Počet zá&amp;znamů</translation>
    </message>
    <message>
        <source>Add to &amp;history </source>
        <translation>Přidat do &amp;historie</translation>
    </message>
    <message>
        <source>Show &amp;HTML</source>
        <translation>Zobrazit &amp;HTML</translation>
    </message>
    <message>
        <source>Show function &amp;call</source>
        <translation>Zobrazit &amp;volání funkce</translation>
    </message>
    <message>
        <source>Condition - source code : </source>
        <translation>Podmínka - zdrojový text : </translation>
    </message>
    <message>
        <source>%s
The history of conditions cannot be read; the program starts without it, and conditions added now are not saved.</source>
        <translation>%s
Historii podmínek nelze přečíst; program se spustí bez ní a podmínky přidané nyní se neuloží.</translation>
    </message>
    <message>
        <source>Saved &amp;condition:</source>
        <translation>Uložená &amp;podmínka:</translation>
    </message>
    <message>
        <source>Field &amp;names</source>
        <translation>&amp;Názvy polí</translation>
    </message>
    <message>
        <source>Display &amp;label</source>
        <translation>&amp;Popisky polí</translation>
    </message>
    <message>
        <source>C&amp;olor </source>
        <translation>Ba&amp;rva</translation>
    </message>
    <message>
        <source>&amp;Filter</source>
        <translation>&amp;Filtr</translation>
    </message>
</context>
<context>
    <name>quor::ConditionBuilder</name>
    <message>
        <source>equals</source>
        <translation>se rovná</translation>
    </message>
    <message>
        <source>does not equal</source>
        <translation>se nerovná</translation>
    </message>
    <message>
        <source>is less than</source>
        <translation>je menší než</translation>
    </message>
    <message>
        <source>is at most</source>
        <translation>je nejvýše</translation>
    </message>
    <message>
        <source>is greater than</source>
        <translation>je větší než</translation>
    </message>
    <message>
        <source>is at least</source>
        <translation>je nejméně</translation>
    </message>
    <message>
        <source>is between</source>
        <translation>je mezi</translation>
    </message>
    <message>
        <source>is one of</source>
        <translation>je jedna z hodnot</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>je prázdné</translation>
    </message>
    <message>
        <source>contains</source>
        <translation>obsahuje</translation>
    </message>
    <message>
        <source>starts with</source>
        <translation>začíná na</translation>
    </message>
    <message>
        <source>ends with</source>
        <translation>končí na</translation>
    </message>
    <message>
        <source>is like (? and *)</source>
        <translation>odpovídá vzoru (? a *)</translation>
    </message>
    <message>
        <source>sounds like</source>
        <translation>zní jako</translation>
    </message>
    <message>
        <source>contains with errors</source>
        <translation>obsahuje s chybami</translation>
    </message>
    <message>
        <source>all of</source>
        <translation>všechny z</translation>
    </message>
    <message>
        <source>any of</source>
        <translation>některá z</translation>
    </message>
    <message>
        <source>none of</source>
        <translation>žádná z</translation>
    </message>
    <message>
        <source>Drag to move (or Alt+Up, Alt+Down)</source>
        <translation>Přesuňte tažením (nebo Alt+Nahoru, Alt+Dolů)</translation>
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
        <translation>hodnoty oddělené ;</translation>
    </message>
    <message>
        <source>errors at most</source>
        <translation>chyb nejvýše</translation>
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
        <translation>libovolná podmínka</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Odstranit</translation>
    </message>
    <message>
        <source>Remove this rule (Ctrl+Delete)</source>
        <translation>Odstranit toto pravidlo (Ctrl+Delete)</translation>
    </message>
    <message>
        <source>Add rule</source>
        <translation>Přidat pravidlo</translation>
    </message>
    <message>
        <source>Add a rule to this group (Ctrl+R)</source>
        <translation>Přidat pravidlo do této skupiny (Ctrl+R)</translation>
    </message>
    <message>
        <source>Add group</source>
        <translation>Přidat skupinu</translation>
    </message>
    <message>
        <source>Add a group to this group (Ctrl+G)</source>
        <translation>Přidat skupinu do této skupiny (Ctrl+G)</translation>
    </message>
    <message>
        <source>Remove this group (Ctrl+Delete)</source>
        <translation>Odstranit tuto skupinu (Ctrl+Delete)</translation>
    </message>
    <message>
        <source>(every row)</source>
        <translation>(všechny řádky)</translation>
    </message>
    <message>
        <source>Matching rows: …</source>
        <translation>Vyhovující řádky: …</translation>
    </message>
    <message>
        <source>Matching rows: —</source>
        <translation>Vyhovující řádky: —</translation>
    </message>
    <message>
        <source>Matching rows: %1</source>
        <translation>Vyhovující řádky: %1</translation>
    </message>
</context>
<context>
    <name>quor::FilterRow</name>
    <message>
        <source>filter</source>
        <translation>filtr</translation>
    </message>
    <message>
        <source>Filter of %1</source>
        <translation>Filtr sloupce %1</translation>
    </message>
    <message>
        <source>&gt;100  &lt;&gt;0  =  2020..2021  Ceres*  or a value</source>
        <translation>&gt;100  &lt;&gt;0  =  2020..2021  Ceres*  nebo hodnota</translation>
    </message>
    <message>
        <source>(every row)</source>
        <translation>(všechny řádky)</translation>
    </message>
    <message>
        <source>Builder…</source>
        <translation>Návrhář…</translation>
    </message>
    <message>
        <source>Edit this condition as a tree of groups and rules</source>
        <translation>Upravit tuto podmínku jako strom skupin a pravidel</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Podmínka</translation>
    </message>
</context>
</TS>
