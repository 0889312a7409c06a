// The deletions of sales documents and lines that a user asks for: by their keys, all or none, in a
// writing transaction of the service's own, so that no screen deletes through a shared dataset.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace {

// A deletion whose commit lost the connection went through when none of the rows is left.
bool NingunaQueda(fb::Transaction& t, const QString& sql, const std::vector<double>& Claves) {
    fb::Statement s(t.database(), &t);
    s.setSql(sql);
    for (const double clave : Claves) {
        s.param(QStringLiteral("InClave")).setDouble(clave);
        s.execQuery();
        if (s.field(0).asInteger() > 0) return false;
    }
    return true;
}

}  // namespace

void DocumentosVentas::BorraDocumentos(const std::vector<double>& Documentos, const fb::WritePolicy& Politica) {
    if (Documentos.empty()) return;
    fb::runWrite(
        m_.DMFactu().DataFactu,
        [&](fb::Transaction& t) {
            for (const double documento : Documentos) BorraCabecera(t, documento);
        },
        [&](fb::Transaction& t) {
            return NingunaQueda(t, QStringLiteral("select count(*) from CabVentas where Documento = :InClave"),
                                Documentos);
        },
        Politica);
}

void DocumentosVentas::BorraLineas(const std::vector<double>& Primarios, const fb::WritePolicy& Politica) {
    if (Primarios.empty()) return;
    fb::runWrite(
        m_.DMFactu().DataFactu,
        [&](fb::Transaction& t) {
            fb::Statement s(t.database(), &t);
            s.setSql(QStringLiteral("delete from LinVentas where Primario = :InPrimario"));
            for (const double primario : Primarios) {
                s.param(QStringLiteral("InPrimario")).setDouble(primario);
                s.execQuery();
            }
        },
        [&](fb::Transaction& t) {
            return NingunaQueda(t, QStringLiteral("select count(*) from LinVentas where Primario = :InClave"),
                                Primarios);
        },
        Politica);
}
