// The hand marks of a sales invoice or delivery note, the undo of a counter collection and the
// look at what was collected.
#include <exception>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/CobroVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// The headers of the period that carry the number in that column ("Factura" or "Albaran").
std::vector<double> Documentos(fb::TransactionGuard& g, const QString& Columna, const QString& Numero) {
    fb::Statement s(g.transaction().database(), &g.transaction());
    s.setSql(QStringList{QStringLiteral("select Documento from CabVentas"),
                         QStringLiteral(" where %1 = :InNumero ").arg(Columna),
                         QStringLiteral("   and Periodo = :InPeriodo ")});
    s.param(QStringLiteral("InNumero")).setString(Numero);
    s.param(QStringLiteral("InPeriodo")).setString(TAp().Periodo);
    s.execQuery();
    std::vector<double> documentos;
    for (; !s.eof(); s.next()) documentos.push_back(s.field(0).asDouble());
    s.close();
    return documentos;
}

bool Pregunta(const QString& texto) {
    return core::mensaje(core::TipoMensaje::Confirmacion, texto, core::Botones::OkCancel) == core::Respuesta::Ok;
}

void Fallo(const QString& que, const QString& numero, const std::exception& e) {
    qCWarning(lcVentas) << que << numero << ":" << e.what();
    core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
}

}  // namespace

bool CobroVentas::Marca(const QString& Columna, const QString& Numero, bool Marcar) {
    const bool factura = Columna == QLatin1String("Factura");
    try {
        fb::TransactionGuard g(DMFactu().DataFactu);
        fb::Statement u(&DMFactu().DataFactu, &g.transaction());
        QStringList sql{QStringLiteral("update TotVentas")};
        if (factura)
            sql << (Marcar ? QStringLiteral("   set Cobrada = 'Si'") : QStringLiteral("   set Cobrada = Null"));
        else if (Marcar)
            sql << QStringLiteral("   set CobradoAlbaran = 'Si',")
                << QStringLiteral("       FechaCobroAlbaran = :InFechaCobroAlbaran");
        else
            sql << QStringLiteral("   set CobradoAlbaran = Null, FechaCobroAlbaran = null");
        sql << QStringLiteral(" where Documento = :InDocumento");
        u.setSql(sql);
        for (double documento : Documentos(g, Columna, Numero)) {
            u.param(QStringLiteral("InDocumento")).setDouble(documento);
            if (!factura && Marcar)
                u.param(QStringLiteral("InFechaCobroAlbaran")).setValue(fb::Value(core::Reloj::hoy()));
            u.execQuery();
            u.close();
        }
        g.commit();
    } catch (const std::exception& e) {
        Fallo(factura ? "Marca de cobro de la factura" : "Marca de cobro del albarán", Numero, e);
        return false;
    }
    if (Marcar) core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Documento Marcado como Cobrado ..."));
    return true;
}

bool CobroVentas::MarcaFactura(const QString& Factura, const QString& CobradaActual) {
    if (Factura.trimmed().isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("FActura ERRONEA ..."));
        return false;
    }
    // The value read before asking decides: one run either marks or unmarks.
    const bool marcar = CobradaActual.trimmed() != QLatin1String("Si");
    const QString pregunta = marcar ? QStringLiteral("Esta Ud. Seguro de MARCAR la FACTURA ") + Factura +
                                          QStringLiteral(" ") + QStringLiteral(" Como Cobrada ...")
                                    : QStringLiteral("Esta Ud. Seguro de DESMARCAR la FACTURA ") + Factura +
                                          QStringLiteral(" ") + QStringLiteral(" Como Cobrada ...");
    if (!Pregunta(pregunta)) return false;
    return Marca(QStringLiteral("Factura"), Factura, marcar);
}

bool CobroVentas::MarcaAlbaran(const QString& Albaran, const QString& CobradoAlbaranActual) {
    if (Albaran.trimmed().isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Albarán ERRONEO ..."));
        return false;
    }
    const bool marcar = CobradoAlbaranActual.trimmed() != QLatin1String("Si");
    const QString pregunta = marcar ? QStringLiteral("Esta Ud. Seguro de MARCAR el ALBARÁN ") + Albaran +
                                          QStringLiteral(" ") + QStringLiteral(" Como Cobrada ...")
                                    : QStringLiteral("Esta Ud. Seguro de DESMARCAR el ALBARÁN ") + Albaran +
                                          QStringLiteral(" ") + QStringLiteral(" Como Cobrado ...");
    if (!Pregunta(pregunta)) return false;
    return Marca(QStringLiteral("Albaran"), Albaran, marcar);
}

bool CobroVentas::CancelaCobro(const QString& Factura, const QString& Contabilizada) {
    if (Factura.trimmed().isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Operación NO APLICABLE ..."));
        return false;
    }
    if (Contabilizada.trimmed() == QLatin1String("Si")) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Descontabilice FACTURA ..."));
        return false;
    }
    try {
        fb::TransactionGuard g(DMFactu().DataFactu);
        fb::Statement tot(&DMFactu().DataFactu, &g.transaction());
        tot.setSql(
            QStringList{QStringLiteral("update TotVentas"), QStringLiteral("   set Cobrado = 0, FechaCobro = null"),
                        QStringLiteral(" where Documento = :InDocumento"), QStringLiteral("   and (    Cobrado <> 0 "),
                        QStringLiteral("         or FechaCobro is not null ) ")});
        fb::Statement cab(&DMFactu().DataFactu, &g.transaction());
        cab.setSql(QStringList{QStringLiteral("update CabVentas"), QStringLiteral("   set ACuenta = 0"),
                               QStringLiteral(" where Documento = :InDocumento"),
                               QStringLiteral("   and Z( ACuenta ) <> 0")});
        for (double documento : Documentos(g, QStringLiteral("Factura"), Factura)) {
            for (fb::Statement* s : {&tot, &cab}) {
                s->param(QStringLiteral("InDocumento")).setDouble(documento);
                s->execQuery();
                s->close();
            }
        }
        g.commit();
        return true;
    } catch (const std::exception& e) {
        Fallo("Cancelar el cobro de la factura", Factura, e);
        return false;
    }
}

QString CobroVentas::TextoCobrado(const QString& Factura, const QString& Contabilizada) {
    const QChar cr(u'\r');
    fb::TransactionGuard lectura(DMFactu().DataFactu);
    fb::Statement s(&DMFactu().DataFactu, &lectura.transaction());
    const bool contabilizada = Contabilizada.trimmed() == QLatin1String("Si");
    if (contabilizada) {
        s.setSql(QStringList{QStringLiteral("select sum( Cobrado ) as Cobrado from Tesoreria"),
                             QStringLiteral(" where Factura = :InFactura"),
                             QStringLiteral("   and Extract( year from FechaFra ) = :InPeriodo")});
        s.param(QStringLiteral("InPeriodo")).setInteger(TAp().Periodo.toInt());
    } else {
        s.setSql(QStringList{QStringLiteral("select sum( TV.Cobrado ) as Cobrado, "),
                             QStringLiteral("       Max( TV.FechaCobro ) as FechaCobro,"),
                             QStringLiteral("       Max( TV.CajaCobro ) as CajacOBRO"),
                             QStringLiteral("  from CabVentas CV, TotVentas TV"),
                             QStringLiteral(" where CV.Documento = TV.Documento"),
                             QStringLiteral("   and CV.Factura = :InFactura"),
                             QStringLiteral("   and CV.Periodo = :InPeriodo")});
        s.param(QStringLiteral("InPeriodo")).setString(TAp().Periodo);
    }
    s.param(QStringLiteral("InFactura")).setString(Factura);
    s.execQuery();
    const auto valor = [&](const char* campo) {
        return s.eof() ? QString() : s.field(QLatin1String(campo)).asString();
    };
    QString texto = QStringLiteral("Factura: ") + Factura + cr;
    if (!contabilizada)
        texto += QStringLiteral("Caja   : ") + valor("CajaCobro") + cr + QStringLiteral("Fecha  : ") +
                 valor("FechaCobro") + cr;
    texto += QStringLiteral("Cobrado: ") + valor("Cobrado");
    s.close();
    return texto;
}
