// The sales document screen: its controls, creation, keys and closing. The header list, totals and
// the screen's small routines are in THALBARANESFACTURASCabeceras.cpp and THALBARANESFACTURASRutinas.cpp.
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QStandardItemModel>
#include <QTabBar>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/negocio/ventas/LecturasVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ListasCabecerasVentas.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/ColumnasVentas.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/core/FuncionesTexto.h"

namespace {

PantallaDocumento* instancia = nullptr;

}  // namespace

THALBARANESFACTURAS::THALBARANESFACTURAS(const ContextoPantalla& contexto, QWidget* parent)
    : PantallaDocumento(contexto, parent, QStringLiteral("HALBARANESFACTURAS"),
                        QStringLiteral("Introducción Albaranes Facturas Ventas"), instancia) {
    Ventana = this;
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
    TDMFactu& f = Contexto().Factu();
    PreparaDocumento({NDocumentos, BCabVentas, BLinVentas, MCAlbaranesFacturas,
                      {&f.FLinVentas, &f.FTotVentas, &f.FCabVentas}});
}

THALBARANESFACTURAS::~THALBARANESFACTURAS() {
    TerminaSinCerrar();
    // The grids go before the data sources they read.
    delete PLineas;
    delete PCabVentas;
}

THALBARANESFACTURAS* THALBARANESFACTURAS::Instancia() { return static_cast<THALBARANESFACTURAS*>(instancia); }

// ---------------------------------------------------------------------------------------------
// Creation

void THALBARANESFACTURAS::FormCreate() {
    TDMFactu& f = Contexto().Factu();
    // 1. The one-row reads of the opening, each in a transaction of its own that it rolls back.
    LecturasVentas lee(f.DataFactu);
    QCoreApplication::processEvents();

    // 2. The state combo.
    CEstadoDocumento->clear();
    CEstadoDocumento->addItems({QStringLiteral("Estado Documento"), QStringLiteral("Listado"), QStringLiteral("Cerrado"),
                                QStringLiteral("Contabilizado"), QStringLiteral("Cobrada Fra"),
                                QStringLiteral("Cobrado Alb")});
    CEstadoDocumento->setCurrentIndex(0);

    // 3. The user's lots switches.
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
    try {
        ListasCabecerasVentas::EnlazaDetalles(Contexto().Factu());
    } catch (const std::exception& e) {
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------------------------------------
// Pages

void THALBARANESFACTURAS::PLineasChange() {
    if (PLineas->currentWidget() != TExtra) return;
    // An insert cancelled at once with the events silenced refreshes the page's fields.
    TIBDataGet& cab = Contexto().Conjuntos().FCabVentas;
    if (!cab.active() || cab.state() != fb::DataSetState::Browse) return;
    const auto antesInsertar = cab.beforeInsert, despuesInsertar = cab.afterInsert, nuevo = cab.onNewRecord,
               antesCancelar = cab.beforeCancel, despuesCancelar = cab.afterCancel;
    cab.beforeInsert = cab.afterInsert = cab.onNewRecord = cab.beforeCancel = cab.afterCancel = nullptr;
    try {
        cab.insert();
        cab.cancel();
    } catch (const std::exception& e) {
        // The page only shows the header's fields: they keep what they showed, and the events go back below.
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
    // The form's action before the navigator's own Ctrl+A.
    if (tecla == Qt::Key_A && (shift & Qt::ControlModifier) && UltimoAlbaran) {
        UltimoAlbaran->trigger();
        return true;
    }
    // Ctrl+Insert is the insert between lines, not the navigator's new line.
    if (tecla == Qt::Key_Insert && (shift & Qt::ControlModifier)) return false;
    return PantallaDocumento::FormKeyDown(tecla, shift);
}

bool THALBARANESFACTURAS::TeclaEscape() {
    QWidget* pagina = PLineas->currentWidget();
    if (pagina == TExtra || pagina == TRecibos || pagina == TabNaviera) {
        MuestraLineas();
        return true;
    }
    TIBDataGet& lineas = Contexto().Conjuntos().FLinVentas;
    if (lineas.state() == fb::DataSetState::Edit || lineas.state() == fb::DataSetState::Insert) {
        // Something typed in the line is saved, dropped or kept as the user answers, as on closing.
        if (ResuelveTecleado(BLinVentas)) EscapeLineaEditada();
        return true;
    }
    // The state combo hands the focus back before the header steps.
    if (Dentro(CEstadoDocumento)) {
        BCabVentas->setFocus();
        return true;
    }
    return EscapeDocumento();
}

void THALBARANESFACTURAS::EscapeEnLineas() {
    comandos_->CompruebaFacturaAgrupada();
    // The customer-reference chart and the advance extract open forms not built yet.
    if (!FuncionesTexto::EsSi(TAp().Peluqueria)) ImprimeDesdeLineas();
}

void THALBARANESFACTURAS::ImprimeDesdeLineas() { comandos_->ImprimeDocumento(0); }

// Esc in a line being typed: the edit is dropped and what the lines' transaction holds is saved,
// back on the same line.
void THALBARANESFACTURAS::EscapeLineaEditada() {
    if (OpVentas().TextosLV == QLatin1String("No")) BLinVentas->OcultaColumna(QStringLiteral("Texto"));
    if (BLinVentas->Editando()) BLinVentas->CancelaEdicion();
    try {
        if (negocio::ConfirmaTransaccion(Contexto().Conjuntos().FLinVentas)) RefrescaTotales();
    } catch (const std::exception& e) {
        qCWarning(lcVentas, "Ventas: las líneas no se grabaron al salir de la línea: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

// ---------------------------------------------------------------------------------------------
// Closing

bool THALBARANESFACTURAS::PermiteCerrar() {
    if (TColumn* c = BLinVentas->Columns.Items(BLinVentas->IndiceColumna(QStringLiteral("Texto")))) c->SetWidth(150);
    if (BLinVentas->EsColumnaVisible(QStringLiteral("PrecioB"))) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Precio Especial Activado ..."));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Registration

void RegistraTHALBARANESFACTURAS() {
    RegistroFormularios::instancia().RegistraUnica<THALBARANESFACTURAS>(QStringLiteral("THALBARANESFACTURAS"));
}
