// The technical-sheet tools of the sales order screen: the pop-up menu of its "Técnicas" button
// (the sheets window, the bill-of-materials listing, the model import), the texts of the order's
// lines written back into the bills of materials, and the line grid's mark column "C". The reads
// and writes are EscandallosPedidos'.
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMetaObject>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/EscandallosPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// A set counts as having a row only when it is open and not empty. Texto, Numero and Fecha below
// fall back to an empty string, zero or a null date when there is no row, when the field is not
// found or when its value is null, so callers never have to test the row themselves.
bool HayFila(const fb::DataSet& d) { return d.active() && !d.isEmpty(); }

// The text comes back trimmed, so a field holding only blanks reads as empty.
QString Texto(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = HayFila(d) ? d.findField(QLatin1String(campo)) : nullptr;
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

double Numero(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = HayFila(d) ? d.findField(QLatin1String(campo)) : nullptr;
    return f && !f->isNull() ? f->asFloat() : 0;
}

QDate Fecha(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = HayFila(d) ? d.findField(QLatin1String(campo)) : nullptr;
    return f && !f->isNull() ? f->asDateTime().date() : QDate();
}

}  // namespace

// The header counts as a generated document when any one of the budget, proforma or order numbers
// is non-blank. Otherwise the user gets a warning and false comes back, so each caller stops
// before opening sheets or importing a model.
bool THPEDIDOSVENTAS::DocumentoGenerado() {
    const fb::DataSet& cab = DMPedidos().FCabPedidosVentas;
    if (!Texto(cab, "PRESUPUESTO").isEmpty() || !Texto(cab, "PROFORMA").isEmpty() || !Texto(cab, "PEDIDO").isEmpty())
        return true;
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Genere Documento Primero ..."));
    return false;
}

void THPEDIDOSVENTAS::SBTecnicasVelmorgClick() {
    // The menu opens under the button, at its bottom-left corner mapped to screen coordinates.
    MTecnicasVelmorg->popup(SBTecnicasVelmorg->mapToGlobal(SBTecnicasVelmorg->rect().bottomLeft()));
}

void THPEDIDOSVENTAS::TecnicasVelmorg1Click() {
    if (!DocumentoGenerado()) return;
    const TDMPedidos& dp = DMPedidos();
    const double documento = Numero(dp.FCabPedidosVentas, "DOCUMENTO");
    const double origen = Numero(dp.FCabPedidosVentas, "DOCUMENTOORIGEN");
    // A mould order's sheets are keyed on its origin document, and any other order's on its own.
    // For example, with DOCUMENTO 120, DOCUMENTOORIGEN 95 and a mould order, the dialog gets
    // Documento 95 and still loads lines with 120 and 95.
    const double clave = Estado.TipoPedido == TTipoPedido::PedidoMolde ? origen : documento;
    const fb::DataSet& lin = dp.FLinPedidosVentas;
    const bool lineaConCodigo =
        !Texto(lin, "PRODUCTO").isEmpty() || !Texto(lin, "ARTICULO").isEmpty() || !Texto(lin, "PARTIDA").isEmpty();
    // The production-order button is shown only for plain and mould orders, and only when the
    // current line has no product, article or part code.
    const bool generaProduccion =
        (Estado.TipoPedido == TTipoPedido::Pedido || Estado.TipoPedido == TTipoPedido::PedidoMolde) && !lineaConCodigo;
    BLinPedidosVentas->ClearSelectedRows();
    // The setup lambda sets the dialog's Documento property and toggles the production button if
    // one by that name exists. It then calls CargaLineasPedido through Qt's meta-object system. A
    // dialog without that invokable method, or with other argument types, only produces a logged
    // warning.
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THTECNICAS"), this, [&](QDialog& d) {
        d.setProperty("Documento", clave);
        if (QWidget* b = d.findChild<QWidget*>(QStringLiteral("SBGeneraPedidoProduccion")))
            b->setVisible(generaProduccion);
        if (!QMetaObject::invokeMethod(&d, "CargaLineasPedido", Q_ARG(double, documento), Q_ARG(double, origen)))
            qCWarning(lcPedidos, "Pedidos: la ventana de técnicas no carga las líneas del pedido");
    });
}

void THPEDIDOSVENTAS::TraerModelo1Click() {
    if (!DocumentoGenerado()) return;
    ImportaModelo(0);
}

// Unlike the other entries, this one does not require a generated document, only a header row.
// Missing header fields reach the listing as 0, an empty text or a null date.
void THPEDIDOSVENTAS::ListarparaEscandallo1Click() {
    const fb::DataSet& cab = DMPedidos().FCabPedidosVentas;
    if (!HayFila(cab)) return;
    EscandallosPedidos::TPedido p;
    p.Documento = Numero(cab, "DOCUMENTO");
    p.DocumentoOrigen = Numero(cab, "DOCUMENTOORIGEN");
    p.Pedido = Texto(cab, "PEDIDO");
    p.FechaPedido = Fecha(cab, "FECHAPEDIDO");
    p.FechaEntrega = Fecha(cab, "FECHAENTREGAPEDIDO");
    try {
        IBQReportGet REscandallo;
        EscandallosPedidos::PreparaListado(REscandallo, Contexto().Factu().DataFactu, p, TAp().NombreEmpresa);
        // The user picks the output first. Cancelling there ends the action without printing.
        // Graphic output is also sent to the current user's terminal.
        REscandallo.SeleccionaSalida();
        if (REscandallo.Cancelado()) return;
        REscandallo.Imprime();
        if (REscandallo.EsGrafico()) Contexto().Procesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Pedidos: listado para escandallo sin imprimir: %s", qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

void THPEDIDOSVENTAS::RecuperaTextosExecute() {
    const fb::DataSet& cab = DMPedidos().FCabPedidosVentas;
    if (!HayFila(cab)) return;
    // Only an explicit OK goes on. The count of texts written is logged, not shown.
    if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Esta Ud. Seguro de Recuperar Textos ..."),
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return;
    try {
        const int escritas = EscandallosPedidos::DelPrograma().RecuperaTextos(Numero(cab, "DOCUMENTO"));
        qCInfo(lcPedidos, "Pedidos: %d textos recuperados en los escandallos", escritas);
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Pedidos: textos sin recuperar: %s", qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

void THPEDIDOSVENTAS::PreparaTecnicas() {
    MTecnicasVelmorg = new QMenu(this);
    MTecnicasVelmorg->setObjectName(QStringLiteral("MTecnicasVelmorg"));
    // Each entry gets its caption and object name. It is connected only when a member is given,
    // and the member pointer is captured by value, so each action calls its own handler on this
    // window.
    const auto entrada = [this](const char* caption, const char* nombre, void (THPEDIDOSVENTAS::*accion)()) {
        QAction* a = MTecnicasVelmorg->addAction(QString::fromUtf8(caption));
        a->setObjectName(QLatin1String(nombre));
        if (accion) connect(a, &QAction::triggered, this, [this, accion] { (this->*accion)(); });
    };
    entrada("Tecnicas Velmorg", "TecnicasVelmorg1", &THPEDIDOSVENTAS::TecnicasVelmorg1Click);
    entrada("Listar para Escandallo desde Origen", "ListarparaEscandallo1",
            &THPEDIDOSVENTAS::ListarparaEscandallo1Click);
    entrada("Traer Modelo", "TraerModelo1", &THPEDIDOSVENTAS::TraerModelo1Click);
    entrada("Filtrar Pedido", "FiltrarPedido1", nullptr);
    connect(SBTecnicasVelmorg, &QToolButton::clicked, this, [this] { SBTecnicasVelmorgClick(); });
    ConectaAccion(QStringLiteral("Recupera Textos"), [this] { RecuperaTextosExecute(); });

    // The "C" column: a box ticked when the line has a part.
    TIBGridGet* g = BLinPedidosVentas;
    // Any column other than PARTE (compared upper-cased), and a null column, is painted by the
    // grid's own PintaCelda. A PARTE cell is drawn as a box, ticked when its display text is
    // non-blank after trimming: " 12 " is ticked, "   " is not.
    g->OnDrawColumnCell = [g](QObject* s, QPainter* p, const QRect& r, int columna, TColumn* c,
                              const QStyleOptionViewItem& e) {
        if (!c || c->FieldName.toUpper() != QLatin1String("PARTE")) {
            g->PintaCelda(s, p, r, columna, c, e);
            return;
        }
        g->DibujaCasilla(p, r, e, !e.index.data().toString().trimmed().isEmpty());
    };
}
