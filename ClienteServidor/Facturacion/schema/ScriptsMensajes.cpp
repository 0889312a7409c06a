// Messages between stations and mail: the procedures that only post a database event, the key
// procedures of Mensajes and Correo, and the trigger that takes a mail's attachments with it.
#include "ClienteServidor/Facturacion/schema/ScriptsClaves.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "IBObjetos/db/Script.h"

void THSCRIPTSFACTURACION::ScriptMensaje(fb::Attachment&, const QString&, fb::Script& script) {
    // The event carries nothing but its name: stations read their messages from Mensajes.
    const QStringList lineas = {
        "create or alter procedure prMensaje",
        "as",
        "begin",
        "  post_event 'Mensaje';",
        "end ^",
        "",
        "create or alter procedure prListado",
        "as",
        "begin",
        "  post_event 'Listado';",
        "end ^",
        "",
    };
    esquema::CorreLineas(script, lineas + esquema::LineasClave("PrNuevoMensaje", "GeMensaje"));
}

void THSCRIPTSFACTURACION::ScriptCorreo(fb::Attachment&, const QString&, fb::Script& script) {
    // A mail's attachments are the Graficos rows of kind "Correos" whose description is the mail's
    // key. Descriptions are free text: one that is not a number is simply not this mail's, rather
    // than a conversion error that would stop the mail from being deleted.
    const QStringList lineas = {
        "create or alter trigger TrBorraGraficosCorreo for Correo",
        "active before delete position 0",
        "as",
        "declare variable Descripcion varchar( 100 );",
        "declare variable Suyo integer;",
        "begin",
        "  for select Descripcion from Graficos",
        "       where TipoGrafico = 'Correos'",
        "        into :Descripcion",
        "      as cursor CAdjunto do",
        "  begin",
        "    Suyo = 0;",
        "    begin",
        "      if ( Descripcion = old.Primario ) then",
        "        Suyo = 1;",
        "      when gdscode convert_error do",
        "        Suyo = 0;",
        "    end",
        "    if ( Suyo = 1 ) then",
        "      delete from Graficos where current of CAdjunto;",
        "  end",
        "end ^",
        "",
    };
    esquema::CorreLineas(script, lineas + esquema::LineasClave("PrNuevoCorreo", "GeCorreo"));
}
