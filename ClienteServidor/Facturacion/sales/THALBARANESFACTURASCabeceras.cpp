// The sales document screen's header list (by invoice, delivery note or ticket, paged on the
// indexed period and number), its totals and the document-state combo.
#include <QComboBox>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/EstadoDocumentoVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/negocio/ventas/LecturasVentas.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/RestartTransaction.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/core/FuncionesTexto.h"


// Statement: the period and the first number travel as parameters, so that the order's index on
// (Periodo, number) serves the first page whatever the size of the table.
QString THALBARANESFACTURAS::AbreCabeceras(const QString& columna, const QString& pedido, bool restricciones) {
    TIBDataGet& cab = Contexto().Conjuntos().FCabVentas;
    const TRegistroAp& ap = TAp();
    QString desde = pedido;
    try {
        fb::restartTransaction(cab);
        QStringList condiciones;
        if (restricciones) {
            // An integer read from the setting, so it can stay in the text that every page keeps.
            const int almacen = TIBFunciones::TextoToEntero(ap.AlmacenUsuario);
            if (almacen != 0 && FuncionesTexto::EsSi(ap.MultiAlmacenUsuario))
                condiciones << QStringLiteral("  and Almacen = %1").arg(almacen);
            if (FuncionesTexto::EsSi(OpVentas().NoVerTicketsCV)) condiciones << QStringLiteral("  and TrimM(Ticket) = ''");
        }
        // Nothing asked for: the screen opens on the last document, found first on the descending
        // index, so that the list never walks the whole period to reach its end.
        if (desde.isEmpty()) desde = UltimoNumero(columna, condiciones);
        SentenciaSQL s;
        s << QStringLiteral("select * from CabVentas") << QStringLiteral("where Documento is not null")
          << QStringLiteral("  and Periodo = :InPeriodo");
        s.Parametro(QStringLiteral("InPeriodo"), fb::Value(ap.Periodo));
        // The pages after the first are rebuilt by the dataset with its own boundary parameters
        // only: the first number is a parameter of the first page, and nothing given needs none.
        if (desde.isEmpty()) {
            s << QStringLiteral("  and %1 is not null").arg(columna);
        } else {
            s << QStringLiteral("  and %1 >= :InDesde").arg(columna);
            s.Parametro(QStringLiteral("InDesde"), fb::Value(desde));
        }
        for (const QString& c : condiciones) s << c;
        s << QStringLiteral("Order By Periodo, %1").arg(columna);
        AsignaSentencia(cab, s);
        cab.Periodo = ap.Periodo;
        cab.AbrePaginado();
        // Nothing to open at (an empty period): the end of the list.
        if (desde.isEmpty() && cab.active()) cab.Ultimo();
        if (cab.active()) cab.GuardaTope();
    } catch (const std::exception& e) {
        // An empty list must not pass for an empty period.
        qCWarning(lcVentas, "Ventas: no se pudo abrir la lista de cabeceras por %s: %s", qUtf8Printable(columna),
                  e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    return desde;
}

QString THALBARANESFACTURAS::UltimoNumero(const QString& columna, const QStringList& condiciones) {
    TDMFactu& f = Contexto().Factu();
    fb::TransactionGuard g(f.DataFactu);
    fb::Statement q(&f.DataFactu, &g.transaction());
    QStringList sql{QStringLiteral("select first 1 %1 from CabVentas").arg(columna),
                    QStringLiteral("where Periodo = :InPeriodo"), QStringLiteral("  and %1 is not null").arg(columna)};
    sql << condiciones << QStringLiteral("Order By Periodo desc, %1 desc").arg(columna);
    q.setSql(sql);
    q.param(QStringLiteral("InPeriodo")).setString(TAp().Periodo);
    q.execQuery();
    const QString numero = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    g.rollback();
    return numero;
}

void THALBARANESFACTURAS::AbreCabecerasFactura() {
    TDMFactu& f = Contexto().Factu();
    const QString factura = f.FacturaActual;
    const QString albaran = f.AlbaranActual;
    // A delivery note without an invoice number opens the list by delivery note.
    if (factura.trimmed().isEmpty() && !albaran.trimmed().isEmpty()) {
        AbreCabeceras(QStringLiteral("Albaran"), albaran, false);
        return;
    }
    // The period's last invoice, when none was asked for, becomes the invoice in hand.
    f.FacturaActual = AbreCabeceras(QStringLiteral("Factura"), factura, true);
}

void THALBARANESFACTURAS::AbreCabecerasAlbaran() {
    AbreCabeceras(QStringLiteral("Albaran"), Contexto().Factu().AlbaranActual, true);
}

void THALBARANESFACTURAS::AbreCabecerasTicket() {
    // The ticket list ends the earlier read by rollback: it writes nothing.
    if (fb::Transaction* tr = Contexto().Conjuntos().FCabVentas.transaction(); tr && tr->active())
        fb::rollbackQuietly(*tr);
    AbreCabeceras(QStringLiteral("Ticket"), Contexto().Factu().TicketActual, false);
}

void THALBARANESFACTURAS::NDocumentosAlDesHacerFiltro() {
    TDMFactu& f = Contexto().Factu();
    TIBDataGet& cab = f.FCabVentas;
    if (cab.active() && !cab.isEmpty()) {
        f.FacturaActual = cab.fieldByName(QStringLiteral("Factura")).asString().trimmed();
        f.AlbaranActual = cab.fieldByName(QStringLiteral("Albaran")).asString().trimmed();
    } else {
        f.FacturaActual = QString();
        f.AlbaranActual = QString();
    }
    cab.SoloLectura = false;
    f.FLinVentas.SoloLectura = false;
    AbreCabecerasFactura();
}

void THALBARANESFACTURAS::RefrescaTotales() {
    TIBDataGet& tot = Contexto().Conjuntos().FTotVentas;
    try {
        fb::Transaction* tr = tot.transaction();
        if (tr && tr->active()) {
            fb::TransactionGuard g(*tr);
            g.commit();
        }
        if (tr) tr->start();
        if (Contexto().Conjuntos().FCabVentas.active()) {
            tot.close();
            tot.open();
        }
    } catch (const std::exception& e) {
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    PintaEstadoDocumento();
}

// The value list beside the captions, from the totals row: the combo draws it as ticks.
void THALBARANESFACTURAS::PintaEstadoDocumento() {
    if (!CEstadoDocumento || CEstadoDocumento->count() == 0) return;
    const QStringList valores = EstadoDocumentoVentas::Valores(Contexto().Conjuntos().FTotVentas);
    // Entry 0 keeps no value: it never shows a box.
    for (int i = 1; i < CEstadoDocumento->count() && i < valores.size(); ++i)
        CEstadoDocumento->setItemData(i, valores[i], Qt::UserRole);
    CEstadoDocumento->update();
}

void THALBARANESFACTURAS::CargaSeriesTPV() {
    LecturasVentas lee(Contexto().Conexion().DataFactu);
    const TSeriesAlmacen a = lee.SeriesAlmacen(TAp().AlmacenUsuario);
    // A warehouse without its row (or a failed read) keeps the installation's series.
    if (!a.Encontrado) return;
    Estado.SerieFacturaTPV = a.SerieFacturaTPV.left(1);
    Estado.SerieTicketTPV = a.SerieTicketTPV.left(1);
    Estado.CuentaTPV = a.CuentaTPV.left(9);
    // The warehouse's counter series and account hold for the rest of the run.
    OpcionesVentas& o = OpVentas();
    o.SerieTPVFraCV = Estado.SerieFacturaTPV;
    o.SerieTPVCV = Estado.SerieTicketTPV;
    o.CtaTpvCV = Estado.CuentaTPV;
}
