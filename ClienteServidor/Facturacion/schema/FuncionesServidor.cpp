// The server functions the schema's SQL and the forms' queries call, written as PSQL stored
// functions: the engine loads no outside function library. Names, argument and result types follow
// the old library (its CSTRING(n) becomes VARCHAR(n - 1)); only the functions something calls are
// here. Round and Abs are the engine's own.
//
// The old library got a null text as the empty text and a null number as 0, and the callers rely on
// that ("TrimM( Codigo ) = ''" for a missing code, "Substr( Fecha, 3, 2 ) || ..." never null); so do
// these. A null date gives null.
#include <QString>
#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/schema/ScriptsBase.h"
#include "IBObjetos/db/Script.h"

namespace esquema {

namespace {

struct FuncionServidor {
    const char* nombre;
    std::vector<const char*> lineas;  // the statement, without its terminator
};

const std::vector<FuncionServidor>& Funciones() {
    static const std::vector<FuncionServidor> funciones = {
        {"TrimM",
         {"create or alter function TrimM( InTexto varchar( 255 ) )",
          "returns varchar( 255 )",
          "as",
          "begin",
          "  return trim( both from coalesce( InTexto, '' ) );",
          "end"}},
        {"Z",
         {"create or alter function Z( InValor double precision )",
          "returns double precision",
          "as",
          "begin",
          "  return coalesce( InValor, 0 );",
          "end"}},
        // A text already as wide as asked comes back whole, never cut.
        {"PadLeft",
         {"create or alter function PadLeft( InTexto varchar( 255 ), InAncho smallint, InRelleno varchar( 1 ) )",
          "returns varchar( 255 )",
          "as",
          "declare variable Texto varchar( 255 );",
          "begin",
          "  Texto = coalesce( InTexto, '' );",
          // char_length, not "= ''": a blank pad compares equal to the empty text
          "  if ( char_length( coalesce( InRelleno, '' ) ) = 0 or coalesce( InAncho, 0 ) <= char_length( Texto ) ) then",
          "    return Texto;",
          "  return lpad( Texto, InAncho, InRelleno );",
          "end"}},
        {"PadRight",
         {"create or alter function PadRight( InTexto varchar( 255 ), InAncho smallint, InRelleno varchar( 1 ) )",
          "returns varchar( 255 )",
          "as",
          "declare variable Texto varchar( 255 );",
          "begin",
          "  Texto = coalesce( InTexto, '' );",
          "  if ( char_length( coalesce( InRelleno, '' ) ) = 0 or coalesce( InAncho, 0 ) <= char_length( Texto ) ) then",
          "    return Texto;",
          "  return rpad( Texto, InAncho, InRelleno );",
          "end"}},
        // 1-based start; a start or length below 1 gives the empty text.
        {"SubStr",
         {"create or alter function SubStr( InTexto varchar( 255 ), InInicio integer, InLongitud integer )",
          "returns varchar( 255 )",
          "as",
          "begin",
          "  if ( coalesce( InInicio, 0 ) < 1 or coalesce( InLongitud, 0 ) < 1 ) then",
          "    return '';",
          "  return substring( coalesce( InTexto, '' ) from InInicio for InLongitud );",
          "end"}},
        {"StrLen",
         {"create or alter function StrLen( InTexto varchar( 16383 ) )",
          "returns integer",
          "as",
          "begin",
          "  return char_length( coalesce( InTexto, '' ) );",
          "end"}},
        // Occurrences that do not overlap, left to right.
        {"StrCount",
         {"create or alter function StrCount( InBuscado varchar( 255 ), InTexto varchar( 16383 ) )",
          "returns integer",
          "as",
          "declare variable Veces integer = 0;",
          "declare variable Donde integer;",
          "begin",
          "  if ( char_length( coalesce( InBuscado, '' ) ) = 0 or InTexto is null ) then",
          "    return 0;",
          "  Donde = position( InBuscado, InTexto );",
          "  while ( Donde > 0 ) do",
          "  begin",
          "    Veces = Veces + 1;",
          "    Donde = position( InBuscado, InTexto, Donde + char_length( InBuscado ) );",
          "  end",
          "  return Veces;",
          "end"}},
        {"StrReplace",
         {"create or alter function StrReplace( InTexto varchar( 255 ), InBuscado varchar( 255 ), InNuevo varchar( 255 ) )",
          "returns varchar( 255 )",
          "as",
          "begin",
          "  if ( char_length( coalesce( InBuscado, '' ) ) = 0 ) then",
          "    return coalesce( InTexto, '' );",
          "  return replace( coalesce( InTexto, '' ), InBuscado, coalesce( InNuevo, '' ) );",
          "end"}},
        // Years and months first (a month end stays in its month: 31/01 + 1 month is the last of
        // February), then days.
        {"IncDate",
         {"create or alter function IncDate( InFecha timestamp, InDias integer, InMeses integer, InAnios integer )",
          "returns timestamp",
          "as",
          "declare variable Meses integer;",
          "begin",
          "  if ( InFecha is null ) then",
          "    return null;",
          "  Meses = coalesce( InMeses, 0 ) + 12 * coalesce( InAnios, 0 );",
          "  return dateadd( coalesce( InDias, 0 ) day to dateadd( Meses month to InFecha ) );",
          "end"}},
        // Keeps the time of day, so that "Fecha = LastDayMonth( Fecha )" tells a month end at any hour.
        {"LastDayMonth",
         {"create or alter function LastDayMonth( InFecha timestamp )",
          "returns timestamp",
          "as",
          "begin",
          "  if ( InFecha is null ) then",
          "    return null;",
          "  return dateadd( -1 day to dateadd( 1 month to dateadd( 1 - extract( day from InFecha ) day to InFecha ) ) );",
          "end"}},
        // In dialect 1 a cast to date keeps the time, so the day is built again from its parts.
        {"ExtractDate",
         {"create or alter function ExtractDate( InFecha timestamp )",
          "returns timestamp",
          "as",
          "begin",
          "  if ( InFecha is null ) then",
          "    return null;",
          "  return cast( extract( year from InFecha ) || '-' || extract( month from InFecha ) || '-' ||",
          "               extract( day from InFecha ) as timestamp );",
          "end"}},
        // Monday 1 to Sunday 7: the weekend is above 5.
        {"Dow",
         {"create or alter function Dow( InFecha timestamp )",
          "returns integer",
          "as",
          "begin",
          "  if ( InFecha is null ) then",
          "    return null;",
          "  if ( extract( weekday from InFecha ) = 0 ) then",
          "    return 7;",
          "  return extract( weekday from InFecha );",
          "end"}},
        // 0 up to InMaximo - 1; 0 when there is no range to draw from.
        {"GetRandom",
         {"create or alter function GetRandom( InMaximo integer )",
          "returns integer",
          "as",
          "begin",
          "  if ( coalesce( InMaximo, 0 ) <= 0 ) then",
          "    return 0;",
          "  return floor( rand() * InMaximo );",
          "end"}},
    };
    return funciones;
}

}  // namespace

QStringList FuncionesServidor() {
    QStringList nombres;
    for (const FuncionServidor& f : Funciones()) nombres << QString::fromLatin1(f.nombre);
    return nombres;
}

void DeclaraFuncionesExternas(fb::Attachment& /*db*/, const QString& /*passwordAdministrador*/, fb::Script& script) {
    // Function bodies hold ";", so they need "^"; a component left at "^" by an earlier
    // recompilation would read "set term ^;" wrongly, hence the reset first. The scripts that follow
    // expect ";" in force (the next one switches to "^" itself), also when a statement here failed.
    struct VuelveTerminador {
        fb::Script& s;
        ~VuelveTerminador() { s.resetTerminator(); }
    } vuelve{script};
    script.resetTerminator();

    script.clear();
    script.add(QStringLiteral("set term ^;"));
    for (const FuncionServidor& f : Funciones()) {
        script.add(QString());
        const size_t n = f.lineas.size();
        for (size_t i = 0; i < n; ++i) {
            QString linea = QString::fromLatin1(f.lineas[i]);
            if (i + 1 == n) linea += QLatin1Char('^');
            script.add(linea);
        }
    }
    script.add(QString());
    script.add(QStringLiteral("set term ;^"));
    script.execute();
}

}  // namespace esquema
