// Units held at each storage location: the key procedure of Ubicaciones and the pair the
// document-line triggers call to add units to a location and article or take them back.
#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "IBObjetos/db/Script.h"

namespace {

// The location is as wide as CodigoUbicacion, so that any code the line can hold is counted
// instead of making the line's statement fail. Empty units count as 0, so that a null never
// blanks the counter. "first 1": two stations using a new location at once may leave two rows;
// the update then moves both alike rather than every later line failing.
QStringList Movimiento(const char* procedimiento, const char* signo) {
    return {QStringLiteral("create or alter procedure %1( InUbicacion varchar( 30 ), InArticulo varchar( 20 ),")
                .arg(QLatin1String(procedimiento)),
            "                                     InUnidades double precision )",
            "as",
            "declare variable Clave integer;",
            "begin",
            "  if ( TrimM( InUbicacion ) <> '' ) then",
            "  begin",
            "    Clave = null;",
            "    select first 1 Primario from Ubicaciones",
            "     where CodigoUbicacion = :InUbicacion and Articulo = :InArticulo",
            "      into :Clave;",
            "    if ( Z( Clave ) = 0 ) then",
            "      insert into Ubicaciones( Primario, CodigoUbicacion, Articulo, Unidades )",
            "      values( Gen_Id( GeUbicaciones, 1 ), :InUbicacion, :InArticulo, 0 );",
            QStringLiteral("    update Ubicaciones set Unidades = Z( Unidades ) %1 Z( :InUnidades )").arg(QLatin1String(signo)),
            "     where CodigoUbicacion = :InUbicacion and Articulo = :InArticulo;",
            "  end",
            "end ^",
            ""};
}

}  // namespace

void THSCRIPTSFACTURACION::ScriptUbicaciones(fb::Attachment&, const QString&, fb::Script& script) {
    esquema::CorreLineas(script, esquema::LineasClave("PrNuevoUbicaciones", "GeUbicaciones") +
                                     Movimiento("PRSumaUbicacion", "+") + Movimiento("PRRestaUbicacion", "-"));
}
