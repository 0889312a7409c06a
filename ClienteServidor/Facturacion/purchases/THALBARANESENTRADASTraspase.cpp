// The goods-receipt screen's second-shop transfer in the record-shop mode: the set-up of its
// columns and menu entry, and the action, which writes the transfer through TraspasoSegundaTienda
// and prints it only once it is written.
#include <QAction>
#include <QHeaderView>
#include <QTableWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/negocio/compras/TraspasoSegundaTienda.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "ClienteServidor/Facturacion/purchases/THDATOSPEDIDODISCO.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"

// The same text is the action's caption and the menu combo's item, so both places show one entry.
const QString THALBARANESENTRADAS::kMenuTraspase = QStringLiteral("Traspase Tienda");

void THALBARANESENTRADAS::PreparaTraspaseTienda() {
    // Does nothing unless the record-shop option reads as yes: the two unit columns stay hidden
    // and no menu entry is added.
    if (!FuncionesTexto::EsSi(OpVentas().DiscoCV)) return;
    const int a = ColumnaLinea(QStringLiteral("UnidadesA")), b = ColumnaLinea(QStringLiteral("UnidadesB"));
    BLinCompras->setColumnHidden(a, false);
    BLinCompras->setColumnHidden(b, false);
    BLinCompras->horizontalHeaderItem(a)->setText(QStringLiteral("Mayor"));
    BLinCompras->horizontalHeaderItem(b)->setText(QStringLiteral("Tienda 2"));
    // A second call only relabels the columns; finding the named action among the direct children
    // stops a second action and a duplicate menu item.
    if (findChild<QAction*>(QStringLiteral("TraspaseTienda"), Qt::FindDirectChildrenOnly)) return;
    auto* accion = new QAction(kMenuTraspase, this);
    accion->setObjectName(QStringLiteral("TraspaseTienda"));
    connect(accion, &QAction::triggered, this, &THALBARANESENTRADAS::TraspaseTienda);
    addAction(accion);
    MCAlbaranesEntradas->Items << kMenuTraspase;
    MCAlbaranesEntradas->Loaded();
}

void THALBARANESENTRADAS::TraspaseTienda() {
    const double documento = DocumentoActual();
    // A zero or negative document number means there is no current document, so there is nothing
    // to transfer.
    if (documento <= 0) return;
    // The transfer reads the saved lines: a line being typed is saved first.
    if (lineaPendiente_ && !GrabaLineaActual()) return;
    // The record is created on first use and kept in the member; the dialog writes its answers
    // into it on OK.
    if (!DatosTraspase) DatosTraspase = std::make_shared<TDatosPedidoDisco>();
    THDATOSPEDIDODISCO dialogo(*DatosTraspase, this);
    dialogo.MuestraTraspase();
    // When the EjecutaDatosTraspase hook is set, it runs the dialog instead of the modal exec();
    // either way, only an Accepted result goes on.
    const int respuesta = EjecutaDatosTraspase ? EjecutaDatosTraspase(dialogo) : dialogo.exec();
    if (respuesta != QDialog::Accepted) {
        BLinCompras->setFocus();
        return;
    }
    // r holds a result only after Genera returns, and the print step below is reached only then.
    TResultadoTraspase r;
    try {
        r = TraspasoSegundaTienda::DelPrograma().Genera(documento, {DatosTraspase->FechaTraspaseDatos,
                                                                    DatosTraspase->SerieTraspaseDatos});
    } catch (const fb::Error& e) {
        // Nothing was written: nothing is printed.
        core::mensaje(core::TipoMensaje::Error, e.message());
        BLinCompras->setFocus();
        return;
    }
    // A print failure is logged with the transfer number and shown as the fixed listing error; the
    // written transfer stays as it is.
    try {
        TraspasoSegundaTienda::DelPrograma().Imprime(
            r, EligeSalida ? EligeSalida : [](IBQReportGet& l) {
                l.SeleccionaSalida();
                return !l.Cancelado();
            });
    } catch (const std::exception& e) {
        qCWarning(lcCompras, "TraspaseTienda %s: %s", qUtf8Printable(r.Traspase), e.what());
        core::mensaje(core::TipoMensaje::Error, TraspasoSegundaTienda::kErrorListando);
    }
    BLinCompras->setFocus();
}
