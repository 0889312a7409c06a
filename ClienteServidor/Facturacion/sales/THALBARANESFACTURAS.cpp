// The sales document screen: its controls, creation, keys and closing. The header list, totals and
// the screen's small routines are in THALBARANESFACTURASCabeceras.cpp and THALBARANESFACTURASRutinas.cpp.
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTabBar>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/ColumnasVentas.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURASLecturas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "IBObjetos/ui/PrimeraEntregaTecla.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/core/FuncionesTexto.h"

namespace {

THALBARANESFACTURAS* instancia = nullptr;


}  // namespace

THALBARANESFACTURAS::THALBARANESFACTURAS(QWidget* parent) : QWidget(parent) {
    instancia = this;
    Ventana = this;
    setObjectName(QStringLiteral("HALBARANESFACTURAS"));
    setWindowTitle(QStringLiteral("Introducción Albaranes Facturas Ventas"));
    setAttribute(Qt::WA_DeleteOnClose);
    CreaControles();
    cabecera_ = std::make_unique<CabeceraVentasPantalla>(*this);
    lineas_ = std::make_unique<LineasVentasPantalla>(*this, *cabecera_);
    comandos_ = std::make_unique<ComandosVentasPantalla>(*this, *cabecera_, *lineas_);
    cabecera_->Conecta();
    lineas_->Conecta();
    comandos_->Conecta();
    FormCreate();
    ConectaNavegacion();
    SCabVentasDataChange();
    // Key preview: Esc and the navigator's keys are the form's before any control's.
    qApp->installEventFilter(this);
}

THALBARANESFACTURAS::~THALBARANESFACTURAS() {
    qApp->removeEventFilter(this);
    if (!cerrado_) CierraTransacciones();
    // The grids go before the data sources they read.
    delete PLineas;
    delete PCabVentas;
    if (instancia == this) instancia = nullptr;
}

THALBARANESFACTURAS* THALBARANESFACTURAS::Instancia() { return instancia; }

// ---------------------------------------------------------------------------------------------
// Creation

void THALBARANESFACTURAS::FormCreate() {
    TDMFactu& f = DMFactu();
    // 1. The private lookup query and its transaction.
    TRPrivada = std::make_unique<fb::Transaction>(&f.DataFactu);
    QPrivada = std::make_unique<fb::Statement>(&f.DataFactu, TRPrivada.get());
    QCoreApplication::processEvents();

    // 2. The state combo.
    CEstadoDocumento->clear();
    CEstadoDocumento->addItems({QStringLiteral("Estado Documento"), QStringLiteral("Listado"), QStringLiteral("Cerrado"),
                                QStringLiteral("Contabilizado"), QStringLiteral("Cobrada Fra"),
                                QStringLiteral("Cobrado Alb")});
    CEstadoDocumento->setCurrentIndex(0);

    // 3. The user's lots switches.
    LecturasVentas lee(*QPrivada);
    Estado.LotesAutoLV = lee.ItemConfiguracion(TAp().NombreUsuario, QStringLiteral("LotesAutoLV")).left(2);
    Estado.LotesSuperLV = lee.ItemConfiguracion(TAp().NombreUsuario, QStringLiteral("LotesSuperLV")).left(2);

    // 4. The column layout, then the header list at the document another screen may ask for.
    ColumnasVentas::ColumnasSegunOpciones(*this);
    TomaDocumentoPedido();
    if (FuncionesTexto::EsSi(TAp().Peluqueria))
        AbreCabecerasTicket();
    else
        AbreCabecerasFactura();

    // 5. Lines and totals follow the header.
    EnlazaDetalles();

    // 7. Only code switches the pages.
    PLineas->tabBar()->hide();
    PLineas->setCurrentWidget(TLineas);
    MCAlbaranesFacturas->show();
    if (CEstadoDocumento->currentIndex() == 0) CEstadoDocumento->setCurrentIndex(1);

    // 8.
    BCabVentas->setFocus();
    RefrescaTotales();

    // 9. The width the line text window left for the text column.
    if (f.AnchoTextoLV > 0)
        if (TColumn* c = BLinVentas->Columns.Items(BLinVentas->IndiceColumna(QStringLiteral("Texto"))))
            c->SetWidth(f.AnchoTextoLV);

    // 10.
    Estado.CierreContable =
        lee.ItemConfiguracion(QStringLiteral("SYSDBA"), QStringLiteral("CIERRE") + TAp().Periodo).left(2);

    // 11.
    if (TAp().NumeroAlmacenes > 0) CargaSeriesTPV();

    // The commands of the process menu.
    PreparaCobroEstado();
    PreparaExtras();
    PreparaRecalculo();
    PreparaComandosLineas();
    PreparaCorrecciones();
    PreparaDatosExtra();
    PreparaVolcados();
    PreparaParrillas();
    PreparaFormato2();

    // 12.
    Estado.ModoEstudiosActivo = false;
    SBBuscarReferencias->setVisible(FuncionesTexto::EsSi(OpVentas().ReferenciaClienteCV));
    BLinVentas->OcultaColumna(QStringLiteral("PiezaNumero"));
    if (FuncionesTexto::EsSi(OpVentas().BarcoCV))
        if (TColumn* c = BCabVentas->Columns.Items(BCabVentas->IndiceColumna(QStringLiteral("SuPedido"))))
            c->Title.Caption = QStringLiteral("Barco");
    BCabVentas->RefrescaColumnas();

    // 13. The user's saved grid layouts.
    ColumnasVentas::CargaParrillas(*this);

    // 14.
    MCAlbaranesFacturas->Items = EntradasMenuSegunPeriodo(MCAlbaranesFacturas->Items, TAp().Periodo);
    MCAlbaranesFacturas->Loaded();

    // 15, 17: the user's counter account and series.
    const TUsuarioVentas u = lee.Usuario(TAp().CodigoUsuario);
    if (FuncionesTexto::EsSi(OpVentas().PantallaTactilCV)) Estado.CtaVentasUsuario = u.CtaVentas.left(9);
    // 16.
    Estado.ColorLV = FuncionesTexto::EsSi(f.SacaItemConfiguracion(QStringLiteral("ColorLV")));
    Estado.SerieFacturaUsuario = u.SerieFactura.left(1);
    Estado.SerieAlbaranUsuario = u.SerieAlbaran.left(1);

    // 18.
    RDocumento->ProteccionDatos = true;
}

QStringList THALBARANESFACTURAS::EntradasMenuSegunPeriodo(QStringList entradas, const QString& periodo) {
    if (periodo != QLatin1String("2012")) entradas.removeAll(QStringLiteral("Ajuste Iva 2012"));
    return entradas;
}

// Lines and totals as details of the header on Documento; the lines' transaction is ended by the
// screen itself, not by each save.
void THALBARANESFACTURAS::EnlazaDetalles() {
    TDMFactu& f = DMFactu();
    for (TIBDataGet* d : {&f.FLinVentas, &f.FTotVentas}) {
        d->close();
        d->setMaster(nullptr);
    }
    f.FLinVentas.selectSql = QStringList{QStringLiteral("Select * From LinVentas"),
                                         QStringLiteral("where Documento = :Documento"),
                                         QStringLiteral("Order By Documento, Primario")};
    f.FTotVentas.selectSql =
        QStringList{QStringLiteral("Select * From TotVentas"), QStringLiteral("where Documento = :Documento")};
    f.FLinVentas.setMaster(&f.FCabVentas);
    f.FTotVentas.setMaster(&f.FCabVentas);
    try {
        if (f.FCabVentas.active()) {
            f.FLinVentas.open();
            f.FTotVentas.open();
        }
    } catch (const std::exception& e) {
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    f.FLinVentas.TipoTransaccion = ttNone;
}

// ---------------------------------------------------------------------------------------------
// Pages

void THALBARANESFACTURAS::PLineasChange() {
    if (PLineas->currentWidget() != TExtra) return;
    // An insert cancelled at once with the events silenced refreshes the page's fields.
    TIBDataGet& cab = DMFactu().FCabVentas;
    if (!cab.active() || cab.state() != fb::DataSetState::Browse) return;
    const auto antesInsertar = cab.beforeInsert, despuesInsertar = cab.afterInsert, nuevo = cab.onNewRecord,
               antesCancelar = cab.beforeCancel, despuesCancelar = cab.afterCancel;
    cab.beforeInsert = cab.afterInsert = cab.onNewRecord = cab.beforeCancel = cab.afterCancel = nullptr;
    try {
        cab.insert();
        cab.cancel();
    } catch (const std::exception& e) {
        qCWarning(lcVentas, "Ventas: la página de extras no se refrescó: %s", e.what());
    }
    cab.beforeInsert = antesInsertar;
    cab.afterInsert = despuesInsertar;
    cab.onNewRecord = nuevo;
    cab.beforeCancel = antesCancelar;
    cab.afterCancel = despuesCancelar;
}

// ---------------------------------------------------------------------------------------------
// Keys

bool THALBARANESFACTURAS::FormKeyDown(int tecla, Qt::KeyboardModifiers shift) {
    if (tecla == Qt::Key_Escape) return TeclaEscape();
    // The form's action before the navigator's own Ctrl+A.
    if (tecla == Qt::Key_A && (shift & Qt::ControlModifier) && UltimoAlbaran) {
        UltimoAlbaran->trigger();
        return true;
    }
    // Ctrl+Insert is the insert between lines, not the navigator's new line.
    if (tecla == Qt::Key_Insert && (shift & Qt::ControlModifier)) return false;
    int k = tecla;
    NDocumentos->ProcesaTecla(k, shift, QApplication::focusWidget());
    return k == 0;
}

bool THALBARANESFACTURAS::TeclaEscape() {
    TDMFactu& f = DMFactu();
    QWidget* pagina = PLineas->currentWidget();
    if (pagina == TExtra || pagina == TRecibos || pagina == TabNaviera) {
        MuestraLineas();
        return true;
    }
    const auto editando = [](const TIBDataGet& d) {
        return d.state() == fb::DataSetState::Edit || d.state() == fb::DataSetState::Insert;
    };
    if (editando(f.FLinVentas)) {
        EscapeLineaEditada();
        return true;
    }
    QWidget* foco = QApplication::focusWidget();
    const auto dentro = [foco](const QWidget* w) { return foco && w && (foco == w || w->isAncestorOf(foco)); };
    if (dentro(BLinVentas)) {
        comandos_->CompruebaFacturaAgrupada();
        // The customer-reference chart and the advance extract open forms not built yet.
        if (!FuncionesTexto::EsSi(TAp().Peluqueria)) ImprimeDesdeLineas();
        BCabVentas->setFocus();
        return true;
    }
    if (dentro(CEstadoDocumento)) {
        BCabVentas->setFocus();
        return true;
    }
    if (!editando(f.FCabVentas)) {
        if (dentro(BCabVentas)) {
            close();
            return true;
        }
        if (dentro(MCAlbaranesFacturas)) {
            BCabVentas->setFocus();
            return true;
        }
        int k = Qt::Key_Escape;
        NDocumentos->ProcesaTecla(k, Qt::NoModifier, foco);
        return k == 0;
    }
    BCabVentas->CancelaEdicion();
    return true;
}

void THALBARANESFACTURAS::ImprimeDesdeLineas() { comandos_->ImprimeDocumento(0); }

// Esc in a line being typed: the edit is dropped and what the lines' transaction holds is saved,
// back on the same line.
void THALBARANESFACTURAS::EscapeLineaEditada() {
    TDMFactu& f = DMFactu();
    if (OpVentas().TextosLV == QLatin1String("No")) BLinVentas->OcultaColumna(QStringLiteral("Texto"));
    BLinVentas->CancelaEdicion();
    fb::Transaction* tr = f.FLinVentas.transaction();
    if (!tr || !tr->active()) return;
    const int linea = f.FLinVentas.isEmpty() ? 0 : f.FLinVentas.recNo();
    try {
        {
            fb::TransactionGuard g(*tr);
            g.commit();
        }
        RefrescaTotales();
        tr->start();
        f.FLinVentas.open();
        if (linea > 0 && !f.FLinVentas.isEmpty()) f.FLinVentas.setRecNo(linea);
    } catch (const std::exception& e) {
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
}

bool THALBARANESFACTURAS::eventFilter(QObject* objeto, QEvent* e) {
    const QEvent::Type tipo = e->type();
    if (tipo != QEvent::KeyPress || !objeto->isWidgetType()) return QWidget::eventFilter(objeto, e);
    auto* w = static_cast<QWidget*>(objeto);
    if (w->window() != window() || !isVisible()) return QWidget::eventFilter(objeto, e);
    if (!PrimeraEntregaTecla(this, objeto, e)) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    bool tomada = false;
    try {
        tomada = FormKeyDown(k->key(), k->modifiers());
    } catch (const std::exception& ex) {
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(ex.what()));
        tomada = true;
    }
    return tomada;
}

// ---------------------------------------------------------------------------------------------
// Closing

bool THALBARANESFACTURAS::FormClose() {
    if (cerrado_) return true;
    TDMFactu& f = DMFactu();
    if (TColumn* c = BLinVentas->Columns.Items(BLinVentas->IndiceColumna(QStringLiteral("Texto")))) c->SetWidth(150);
    if (BLinVentas->EsColumnaVisible(QStringLiteral("PrecioB"))) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Precio Especial Activado ..."));
        return false;
    }
    if (f.FCabVentas.state() == fb::DataSetState::Edit || f.FCabVentas.state() == fb::DataSetState::Insert) {
        try {
            f.FCabVentas.cancel();
        } catch (const std::exception& e) {
            qCWarning(lcVentas, "Ventas: al cerrar, la cabecera no se pudo cancelar: %s", e.what());
        }
    }
    CierraTransacciones();
    cerrado_ = true;
    return true;
}

// The screen's saved work is committed, retaining, since the data module's datasets stay open
// after the screen; the private lookup transaction only ever reads.
void THALBARANESFACTURAS::CierraTransacciones() {
    TDMFactu& f = DMFactu();
    for (TIBDataGet* d : {&f.FLinVentas, &f.FTotVentas, &f.FCabVentas}) {
        fb::Transaction* tr = d->transaction();
        if (!tr || !tr->active()) continue;
        try {
            tr->commitRetaining();
        } catch (const std::exception& e) {
            fb::rollbackRetainingQuietly(*tr);
            core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        }
    }
    if (TRPrivada && TRPrivada->active()) fb::rollbackQuietly(*TRPrivada);
    QPrivada.reset();
    TRPrivada.reset();
}

void THALBARANESFACTURAS::closeEvent(QCloseEvent* e) {
    if (!FormClose()) {
        e->ignore();
        return;
    }
    if (instancia == this) instancia = nullptr;
    QWidget::closeEvent(e);
}

// ---------------------------------------------------------------------------------------------
// Registration

void RegistraTHALBARANESFACTURAS() {
    RegistroFormularios::instancia().RegistraUnica<THALBARANESFACTURAS>(QStringLiteral("THALBARANESFACTURAS"));
}
