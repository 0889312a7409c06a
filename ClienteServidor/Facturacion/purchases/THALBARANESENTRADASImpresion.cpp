// Printing of the goods-receipt screen (an entry as one invoice, or a delivery note alone), the
// grouped totals of an entry of several headers, and the receipts page.
#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>
#include <iterator>
#include <optional>

#include "ClienteServidor/Facturacion/negocio/compras/ImpresionEntradasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/MantenimientoRecibosCompras.h"
#include "ClienteServidor/Facturacion/purchases/EventosDocumentoCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"

namespace {

// Column titles of the receipts table, in the same order as the values array built for each row in
// CargaRecibosEntrada; both have nine entries, and columns 1 and 2 (Importe, Rec.) are the ones
// right-aligned there.
const char* const kTitulosRecibos[] = {"Vencimiento", "Importe", "Rec.",    "Se Lista",  "Contabilizado",
                                       "Remesado",    "Pagado",  "Listado", "Medio Pago"};

// Esc on the receipts page goes back to the lines.
class VueltaLineas : public QObject {
public:
    // The filter is parented to the stacked widget, so Qt deletes it with the pages; the three
    // pointers are kept as given and not owned.
    VueltaLineas(QStackedWidget* Paginas, QWidget* Lineas, QWidget* Foco)
        : QObject(Paginas), paginas_(Paginas), lineas_(Lineas), foco_(Foco) {}
    // Only an Escape key press is handled. It switches back to the lines page, moves focus to the
    // given widget and returns true, so the receipts table never sees that Escape; every other
    // event goes on as usual.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            paginas_->setCurrentWidget(lineas_);
            foco_->setFocus();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QStackedWidget* paginas_;
    QWidget *lineas_, *foco_;
};

}  // namespace

// Built on first use and reused after that, so the document events are connected to the lines
// dataset only once. If the lines query has no dataset yet, the connection is skipped for the
// lifetime of this object.
ImpresionEntradasCompras* THALBARANESENTRADAS::Impresion() {
    if (!impresion_) {
        impresion_ = std::make_shared<ImpresionEntradasCompras>(negocio::ModulosDelPrograma());
        if (const fb::DataSet* lineas = impresion_->STemLinCompras.dataSet())
            ConectaEventosDocumentoCompras(impresion_->RDocumento, *lineas);
    }
    return impresion_.get();
}

// Returns false only when there is no valid current header or its row has no stored document
// (Documento <= 0). Otherwise it returns true whatever the command does, so callers cannot tell
// whether the grouped notice was shown.
bool THALBARANESENTRADAS::CompruebaEntradaAgrupada() {
    if (filaCabecera_ < 0 || size_t(filaCabecera_) >= cabeceras_.size()) return false;
    const TCabeceraCompras c = cabeceras_[size_t(filaCabecera_)];
    if (c.Documento <= 0) return false;
    shell::EjecutaComando(lcCompras, "CompruebaEntradaAgrupada", [&] {
        // An entry with one invoice, or none, leaves the footer untouched; the notice and the
        // grouped totals are only for entries split over several invoices.
        if (Impresion()->NumeroFacturas(c.Entrada, periodo_) <= 1) return true;
        // The footer holds the whole invoice while its box is up, then the current note again.
        const TTotalesAgrupadosCompras t = Impresion()->TotalesAgrupados(c.Entrada, periodo_);
        // A blank header that carries only the grouped carriage and payment on account, so the
        // footer shows the whole invoice's figures rather than the current note's.
        TCabeceraCompras suma;
        suma.Portes = t.Portes;
        suma.ACuenta = t.ACuenta;
        MuestraTotales(t.Totales, suma);
        // The lines grid is hidden while the notice is up. CargaLineas afterwards shows it with
        // the current note's lines and footer again.
        BLinCompras->hide();
        core::mensaje(core::TipoMensaje::Aviso, ImpresionEntradasCompras::kFacturaConTotales);
        BLinCompras->show();
        CargaLineas();
        return true;
    });
    return true;
}

// The order matters. The print document is filled from the current header, then the series-X
// warning is given, then the receipts are rebuilt and possibly shown, and only then is the design
// prepared, an output chosen and the document printed and marked. An empty row, or one with no
// stored document, does nothing.
void THALBARANESENTRADAS::ImprimeDocumento() {
    if (filaCabecera_ < 0 || size_t(filaCabecera_) >= cabeceras_.size()) return;
    const TCabeceraCompras c = cabeceras_[size_t(filaCabecera_)];
    if (c.Documento <= 0) return;
    shell::EjecutaComando(lcCompras, "ImprimeDocumento", [&] {
        TDocumentoImpresionCompras d;
        d.Documento = c.Documento;
        d.Periodo = periodo_;
        d.Entrada = c.Entrada;
        d.Albaran = c.Albaran;
        // A supplier that cannot be loaded leaves FormatoFactura at the default of
        // TDocumentoImpresionCompras.
        if (std::optional<TProveedorCompras> p = DocumentosCompras::DelPrograma().CargaProveedor(c.Codigo))
            d.FormatoFactura = p->FormatoFactura;
        ImpresionEntradasCompras& impresion = *Impresion();
        if (impresion.AvisaSerieX(d)) core::mensaje(core::TipoMensaje::Aviso, ImpresionEntradasCompras::kSerieX);
        // Because of the short-circuit, MuestraRecibos is only asked when RehaceRecibos succeeded.
        if (impresion.RehaceRecibos(d) && impresion.MuestraRecibos()) {
            const QString entrada = d.Entrada.trimmed();
            RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THRECIBOSCOMPRAS"), this, [&](QDialog& f) {
                // The slot is called by name. If the dialog registered as THRECIBOSCOMPRAS has no
                // invokable CargaRecibosEntrada(QString), Qt returns false and the dialog opens
                // without receipts.
                QMetaObject::invokeMethod(&f, "CargaRecibosEntrada", Q_ARG(QString, entrada));
            });
        }
        if (!impresion.Prepara(d)) return true;  // no design: nothing goes out
        // The output choice comes before the Cancelado check, so a cancelled choice skips both
        // Imprime and Termina.
        impresion.RDocumento.SeleccionaSalida();
        if (impresion.RDocumento.Cancelado) return true;  // cancelled: nothing is marked
        impresion.RDocumento.Imprime();
        if (impresion.Termina(d)) CargaLineas();  // the marks and totals as they stand now
        return true;
    });
}

// The receipts page holds a read-only table with whole-row selection and 22-pixel rows, under a
// title and with no margins. Escape on the table goes back to the lines page and focuses the
// header grid.
void THALBARANESENTRADAS::CreaPaginaRecibos() {
    BRecibos = new QTableWidget(TRecibos);
    BRecibos->setObjectName(QStringLiteral("BRecibos"));
    QStringList titulos;
    for (const char* t : kTitulosRecibos) titulos << QString::fromUtf8(t);
    // The column count comes from the titles, so adding a title also needs a value in
    // CargaRecibosEntrada.
    BRecibos->setColumnCount(int(titulos.size()));
    BRecibos->setHorizontalHeaderLabels(titulos);
    BRecibos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BRecibos->setSelectionBehavior(QAbstractItemView::SelectRows);
    BRecibos->verticalHeader()->setDefaultSectionSize(22);
    auto* titulo = new QLabel(QStringLiteral("Recibos"), TRecibos);
    titulo->setObjectName(QStringLiteral("LRecibos"));
    auto* l = new QVBoxLayout(TRecibos);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(titulo);
    l->addWidget(BRecibos, 1);
    // The filter's parent is PLineas, not the table, and it is created once per call. Calling this
    // method twice would add a second table and a second filter.
    BRecibos->installEventFilter(new VueltaLineas(PLineas, TLineas, BCabCompras));
}

// Reads the receipts of the current header's entry for the screen's period. A blank entry clears
// the table to zero rows without reading. The page is switched before the rows are filled, and
// focus ends on the table.
void THALBARANESENTRADAS::CargaRecibosEntrada() {
    // The page shows what is stored: not while a header or line is being typed.
    if (TrabajoPendiente() || filaCabecera_ < 0 || size_t(filaCabecera_) >= cabeceras_.size()) return;
    const QString entrada = cabeceras_[size_t(filaCabecera_)].Entrada.trimmed();
    shell::EjecutaComando(lcCompras, "CargaRecibosEntrada", [&] {
        const std::vector<TReciboCompras> recibos =
            entrada.isEmpty() ? std::vector<TReciboCompras>{}
                              : MantenimientoRecibosCompras::DelPrograma().Lee(entrada, periodo_);
        PLineas->setCurrentWidget(TRecibos);
        // setItem replaces and deletes any item already in a cell, and rows beyond the new count
        // are removed. A reload therefore leaves no cells from the previous entry.
        BRecibos->setRowCount(int(recibos.size()));
        const QString importe = QStringLiteral("###,###,##0.00");
        for (int f = 0; f < int(recibos.size()); ++f) {
            const TReciboCompras& r = recibos[size_t(f)];
            // An invalid due date shows as an empty cell. The other flags are shown as stored,
            // without any translation.
            const QString valores[] = {r.Vencimiento.isValid() ? FuncionesFechas::FechaCorta(r.Vencimiento) : QString(),
                                       fb::formatNumber(r.Importe, importe),
                                       QString::number(r.NumeroRecibo),
                                       r.SeLista,
                                       r.Contabilizado,
                                       r.Remesado,
                                       r.Pagado,
                                       r.Listado,
                                       r.MedioPago};
            // std::size(valores) is 9, the same as the column count set from kTitulosRecibos.
            for (int c = 0; c < int(std::size(valores)); ++c) {
                auto* i = new QTableWidgetItem(valores[c]);
                if (c == 1 || c == 2) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                BRecibos->setItem(f, c, i);
            }
        }
        BRecibos->setFocus();
        return true;
    });
}
