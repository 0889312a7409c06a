// The sales order screen's totals, printing and long texts of budget items: the commands of the
// option and print menus, the navigator's print, the "Partidas" page and the copy of an item's text
// into a new line. The rules are TotalesPedidos', ImpresionPedidos' and TextosPartidas'.
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/LecturasPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/TotalesPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/VencimientosPedidos.h"
#include "ClienteServidor/Facturacion/orders/ImpresionPedidos.h"
#include "ClienteServidor/Facturacion/orders/LineasPedidosPantalla.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/THPEDIDOSVENTAS.h"
#include "ClienteServidor/Facturacion/orders/TextosPartidas.h"
#include "ClienteServidor/Facturacion/sales/THCONTADO.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Reads a field as text; a missing field and a null field both give an empty string, so callers
// can trim and test for emptiness without first checking that the field exists.
QString Texto(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = d.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asString() : QString();
}

// Reads a field as a number by the same rule: a missing or null field gives 0, so a header with no
// DOCUMENTO yields document 0 rather than an error.
double Numero(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = d.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asFloat() : 0;
}

// True only while the dataset is browsing, that is, with no insert or edit pending on it.
bool EnConsulta(const fb::DataSet& d) { return d.state() == fb::DataSetState::Browse; }

}  // namespace

// Wires the print object, the navigator, the lines and the menus to this screen and builds the
// "Partidas" page; every callback set here captures this, so each one is only valid while this
// screen exists.
void THPEDIDOSVENTAS::PreparaImpresion() {
    impresion_ = std::make_shared<ImpresionPedidos>();
    ImpresionPedidos& imp = *impresion_;
    // The text width is copied once, when this method runs, whereas VerPartidasExecute reads the
    // same option afresh each time it runs.
    imp.AnchoTextos = OpVentas().AnchoTextosLV;
    imp.Recalcula = [this] { RecalculaTotales(); };
    // Reopens the list that matches the current document type; types with no case here, such as
    // Reserva or Modelo, reopen nothing.
    imp.Reabre = [this] {
        switch (Estado.TipoPedido) {
            case TTipoPedido::Pedido: AbrePedidos(); break;
            case TTipoPedido::Presupuesto:
            case TTipoPedido::PresupuestoModelo: AbrePresupuestos(); break;
            case TTipoPedido::OrdenReparacion: AbreOrdenes(); break;
            case TTipoPedido::Proforma: AbreProformas(); break;
            case TTipoPedido::OrdenProduccion: AbreOrdenesProduccion(); break;
            default: break;
        }
    };
    // Fills the cash-sale dialog from the document being printed: the name is cut to 40
    // characters, so a 55-character denominación keeps only its first 40, and the print code goes
    // in as the document type.
    imp.PideContado = [this](const TDocumentoImpresion& d, int codigo) {
        THCONTADO dialogo(this);
        dialogo.DatosContado.Documento = d.Documento;
        dialogo.DatosContado.Denominacion = d.Denominacion.left(40);
        dialogo.DatosContado.Tipo = QStringLiteral("P");
        dialogo.TipoDocumento = static_cast<quint8>(codigo);
        dialogo.Actuales.Pedido = d.Numeros.Pedido;
        dialogo.Actuales.Presupuesto = d.Numeros.Presupuesto;
        dialogo.Actuales.Orden = d.Numeros.Orden;
        dialogo.Actuales.Proforma = d.Numeros.Proforma;
        // When EjecutaContado is set it runs the dialog instead of exec(); either way the answer
        // counts as accepted only on QDialog::Accepted.
        return (EjecutaContado ? EjecutaContado(dialogo) : dialogo.exec()) == QDialog::Accepted;
    };
    // The risk form opens only when the customer's risk is nonzero; it is found by name and its
    // CalculaRiesgoCliente slot is called by name, so a form without that slot just logs a
    // warning.
    imp.RiesgoCliente = [this](qint32 codigo) {
        const double riesgo = pedidos::LecturasPedidos(Contexto().Factu().DataFactu).RiesgoCliente(codigo);
        if (riesgo == 0) return;
        RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THTESORERIAEXTRACTOS"), this, [&](QDialog& f) {
            if (!QMetaObject::invokeMethod(&f, "CalculaRiesgoCliente", Q_ARG(double, riesgo), Q_ARG(int, codigo)))
                qCWarning(lcPedidos, "Pedidos: THTESORERIAEXTRACTOS sin CalculaRiesgoCliente: riesgo no calculado");
        });
    };

    // The navigator's print button and the lines' copy-text hook both lead back into this screen's
    // own methods.
    NPedidos->AlImprimir = [this](QObject*) { NDocumentosAlImprimir(); };
    Lineas().CopiaTextoPartida = [this] { CopiaTextoPartida(); };

    ConectaAccion(QStringLiteral("Ver Partidas"), [this] { VerPartidasExecute(); });
    // parte(p) builds a command that reloads the customer before printing part p, where 0 is the
    // first page, 1 the last page and 2 the optionals, as the three actions below pass them.
    const auto parte = [this](int p) {
        return [this, p] {
            CargaCliente();
            ImprimePartesPresupuesto(p);
        };
    };
    ConectaAccion(QStringLiteral("Listar Primera Página"), parte(0));
    ConectaAccion(QStringLiteral("Listar Última Página"), parte(1));
    ConectaAccion(QStringLiteral("Listar Opcionales"), parte(2));
    ConectaAccion(QStringLiteral("Imprimir Detalle"), [this] {
        // Every line of the quote, not only its budget items, for this print alone.
        Contexto().Parametros().PonItemCache(QStringLiteral("PISCINASDESGLOSADA"), QStringLiteral("Si"));
        ImprimeDocumento();
        // The cache item is cleared right after the print, so that later prints go back to showing
        // budget items only.
        Contexto().Parametros().BorraItemCache(QStringLiteral("PISCINASDESGLOSADA"));
    });

    // The print menu of the navigator's print button.
    PMenuImprimir->addSeparator();
    // Adds a print-menu action with a fixed object name and connects it only when f is non-empty.
    const auto entrada = [this](const char* caption, const char* nombre, std::function<void()> f) {
        QAction* a = PMenuImprimir->addAction(QString::fromUtf8(caption));
        a->setObjectName(QLatin1String(nombre));
        if (f) connect(a, &QAction::triggered, this, [g = std::move(f)] { g(); });
    };
    // Each "Imprime ..." entry prints the current document as another type, with a format number
    // the user types; see ImprimeComo.
    entrada("Imprime Presupuesto", "ImprimePresupuesto1",
            [this] { ImprimeComo(TTipoPedido::Presupuesto, QStringLiteral("Número de Presupuesto ...")); });
    entrada("Imprime Proforma", "ImprimeProforma1",
            [this] { ImprimeComo(TTipoPedido::Proforma, QStringLiteral("Número de Proforma ...")); });
    entrada("Imprime Pedido", "Pedido1", [this] { ImprimeComo(TTipoPedido::Pedido, QStringLiteral("Número de Pedido ...")); });
    entrada("Imprime Reserva", "ImprimeReserva1", {});
    entrada("Imprime Nota de Carga", "ImprimeNotadeCarga1", [this] { ImprimeNotaCarga(); });

    // The "Partidas" page: a memo per language and the save button.
    auto* l = static_cast<QVBoxLayout*>(TabPartidas->layout());
    PPartidas = new QTabWidget(TabPartidas);
    PPartidas->setObjectName(QStringLiteral("PPartidas"));
    // Creates one tab holding a single memo and stores both through the reference parameters, so
    // the screen's members point to the new widgets afterwards.
    const auto pagina = [this](QWidget*& tab, QPlainTextEdit*& memo, const char* nombre, const char* nombreMemo,
                               const char* caption) {
        tab = new QWidget;
        tab->setObjectName(QLatin1String(nombre));
        auto* lt = new QVBoxLayout(tab);
        lt->setContentsMargins(2, 2, 2, 2);
        memo = new QPlainTextEdit(tab);
        memo->setObjectName(QLatin1String(nombreMemo));
        lt->addWidget(memo);
        PPartidas->addTab(tab, QString::fromUtf8(caption));
    };
    // The tabs are added in the order Spanish, English, French, which is the language order 0, 1,
    // 2 used by the memos arrays below.
    pagina(TabEspanol, MPartida, "TabEspanol", "MPartida", "Español");
    pagina(TabIngles, MPartidaIngles, "TabIngles", "MPartidaIngles", "Ingles");
    pagina(TabFrances, MPartidaFrances, "TabFrances", "MPartidaFrances", "Frances");
    BGuardaPartidas = new QPushButton(QStringLiteral("Guarda Partidas"), TabPartidas);
    BGuardaPartidas->setObjectName(QStringLiteral("BGuardaPartidas"));
    connect(BGuardaPartidas, &QPushButton::clicked, this, [this] { BGuardaPartidasClick(); });
    // Stretches on both sides centre the tabs; stretch factor 1 in addLayout gives the tab row the
    // spare height, while the button row keeps only the height it needs.
    auto* fila = new QHBoxLayout;
    fila->addStretch(1);
    fila->addWidget(PPartidas);
    fila->addStretch(1);
    l->addLayout(fila, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BGuardaPartidas);
    botones->addStretch(1);
    l->addLayout(botones);
}

// ---------------------------------------------------------------------------------------------
// Totals and instalments

void THPEDIDOSVENTAS::RecalculaTotales() {
    // Does nothing when the header dataset is closed or has no rows.
    TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
    if (!cab.active() || (cab.eof() && cab.bof())) return;
    TDMFactu& dm = Contexto().Factu();
    // The search keys are set before the date check, so they follow the current header even when
    // no recalculation happens; a header with PEDIDO "123" and the other numbers null leaves "123"
    // and four empty keys.
    dm.PedidoBusqueda = Texto(cab, "PEDIDO");
    dm.PresupuestoBusqueda = Texto(cab, "PRESUPUESTO");
    dm.OrdenBusqueda = Texto(cab, "ORDEN");
    dm.ProformaBusqueda = Texto(cab, "PROFORMA");
    dm.ReservaBusqueda = Texto(cab, "RESERVA");
    const fb::Field* fecha = cab.findField(QStringLiteral("FECHAPEDIDO"));
    // A header with no order date is not recalculated, and nothing is shown.
    if (!fecha || fecha->isNull()) return;
    const double documento = Numero(cab, "DOCUMENTO");
    double total = 0;
    try {
        // Runs inside the try, so its exceptions are reported the same way as those from the
        // totals.
        negocio::ConfirmaRetenida(cab);
        const bool vencimientos = FuncionesTexto::EsSi(Contexto().OpVentas().VencimientosPedidosCV);
        // A false result ends quietly, without reopening the list or showing the total; on success
        // the total comes back through the pointer.
        if (!TotalesPedidos(Contexto().Modulos()).Recalcula(documento, vencimientos, &total))
            return;
    } catch (const std::exception& e) {
        // Nothing was written; the user must know the totals are the old ones.
        qCWarning(lcPedidos, "Pedidos: los totales del documento no se recalcularon: %s",
                  qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        return;
    }
    // Reopens the list for the document type so its rows show the new totals; order types are not
    // reopened here.
    switch (Estado.TipoPedido) {
        case TTipoPedido::Pedido:
        case TTipoPedido::PedidoMolde: AbrePedidos(); break;
        case TTipoPedido::Presupuesto:
        case TTipoPedido::PresupuestoModelo: AbrePresupuestos(); break;
        case TTipoPedido::Proforma: AbreProformas(); break;
        case TTipoPedido::Reserva: AbreReservas(); break;
        default: break;
    }
    // With the pattern ###,##0.00, a total of 1234567.8 is shown with thousands grouping and two
    // decimals.
    core::mensaje(core::TipoMensaje::Aviso,
                  QStringLiteral("Total PEDIDO ") + fb::formatNumber(total, QStringLiteral("###,##0.00")));
}

void THPEDIDOSVENTAS::CalculaVencimientos() {
    TDMFactu& dm = Contexto().Factu();
    try {
        // Works from the search keys that RecalculaTotales or ImprimeDocumentoPedido last set, so
        // one of them must have run for the current document first.
        VencimientosPedidos::CalculaVencimientos(dm, dm.PedidoBusqueda, dm.PresupuestoBusqueda);
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Pedidos: los vencimientos del documento no se calcularon: %s",
                  qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

// ---------------------------------------------------------------------------------------------
// Printing

void THPEDIDOSVENTAS::NDocumentosAlImprimir() {
    TDMPedidos& dp = DMPedidos();
    // Printing is refused while the header or its lines are being inserted or edited.
    if (!EnConsulta(dp.FCabPedidosVentas) || !EnConsulta(dp.FLinPedidosVentas)) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Acabe Documento ANTES de IMPRIMIR ..."));
        return;
    }
    // For a model quote, subtotals and forced page breaks are switched on, and the items are
    // renumbered before the print.
    if (Estado.TipoPedido == TTipoPedido::PresupuestoModelo) {
        TIBReportDocGet& r = impresion_->RPedidoVenta();
        r.SubTotales = true;
        r.FuerzaSaltoPagina = true;
        // Congela and DesCongela bracket the renumbering and the refresh; DesCongela runs whether
        // or not they throw, because the catch does not return.
        Congela();
        try {
            PedidosVentas::DeModulos().NumeraPartidas(Numero(dp.FCabPedidosVentas, "DOCUMENTO"));
            RefrescaLineas();
        } catch (const std::exception& e) {
            // The quote still prints; the user learns its items are not numbered.
            qCWarning(lcPedidos, "Pedidos: las partidas no se numeraron: %s", qUtf8Printable(core::TextoExcepcion(e)));
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        }
        DesCongela();
    }
    // A Modelo document stops here, after the edit check, and is never printed from this method.
    if (Estado.TipoPedido == TTipoPedido::Modelo) return;
    try {
        ImprimeDocumento();
    } catch (const std::exception& e) {
        qCWarning(lcPedidos, "Pedidos: documento sin imprimir: %s", qUtf8Printable(core::TextoExcepcion(e)));
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

void THPEDIDOSVENTAS::ImprimeDocumentoPedido() {
    TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
    if (!cab.active() || (cab.eof() && cab.bof())) return;
    TDocumentoImpresion d;
    d.Tipo = Estado.TipoPedido;
    // The four document numbers are taken from the header, and the search keys below are set to
    // the same values; ReservaBusqueda is left as it was.
    d.Numeros = {Texto(cab, "PEDIDO"), Texto(cab, "PRESUPUESTO"), Texto(cab, "ORDEN"), Texto(cab, "PROFORMA")};
    TDMFactu& dm = Contexto().Factu();
    dm.PedidoBusqueda = d.Numeros.Pedido;
    dm.PresupuestoBusqueda = d.Numeros.Presupuesto;
    dm.OrdenBusqueda = d.Numeros.Orden;
    dm.ProformaBusqueda = d.Numeros.Proforma;
    // CargaCliente runs before the language and formats are copied out of Estado.
    CargaCliente();
    d.Documento = Numero(cab, "DOCUMENTO");
    d.Cliente = Texto(cab, "CLIENTE");
    d.Codigo = static_cast<qint32>(Numero(cab, "CODIGO"));
    d.Denominacion = Texto(cab, "DENOMINACION");
    d.Idioma = Estado.IdiomaCliente;
    // The six customer formats are copied by value, so later changes to Estado do not reach d.
    for (int i = 0; i < 6; ++i) d.Formatos[i] = Estado.FormatosCliente[i];
    d.FormatoTecleado = FormatoTecleado;
    // Detail is on only when the cache item trims to exactly "Si": " Si " counts and "si" does
    // not; it is set back to false after the print.
    impresion_->Detalle = dm.SacaItemCache(QStringLiteral("PISCINASDESGLOSADA")).trimmed() == QLatin1String("Si");
    const bool notaCarga = NotaCarga;
    // For a loading note, format 4 overwrites format 3 in Estado only, since d.Formatos was
    // already copied; the change stays in Estado after the print.
    if (notaCarga) Estado.FormatosCliente[3] = Estado.FormatosCliente[4];
    impresion_->Imprime(d, notaCarga);
    impresion_->Detalle = false;
}

void THPEDIDOSVENTAS::ImprimePartesPresupuesto(int Parte) {
    TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
    if (!cab.active() || (cab.eof() && cab.bof())) return;
    TDocumentoImpresion d;
    d.Tipo = Estado.TipoPedido;
    d.Numeros = {Texto(cab, "PEDIDO"), Texto(cab, "PRESUPUESTO"), Texto(cab, "ORDEN"), Texto(cab, "PROFORMA")};
    // Only the order and quote search keys are set here; the order, proforma and reserva keys keep
    // their earlier values.
    Contexto().Factu().PedidoBusqueda = d.Numeros.Pedido;
    Contexto().Factu().PresupuestoBusqueda = d.Numeros.Presupuesto;
    d.Documento = Numero(cab, "DOCUMENTO");
    d.Cliente = Texto(cab, "CLIENTE");
    d.Codigo = static_cast<qint32>(Numero(cab, "CODIGO"));
    d.Denominacion = Texto(cab, "DENOMINACION");
    d.Idioma = Estado.IdiomaCliente;
    for (int i = 0; i < 6; ++i) d.Formatos[i] = Estado.FormatosCliente[i];
    // The format the part used stays until the next customer load.
    impresion_->ImprimeParte(d, Parte, Estado.FormatosCliente[2]);
}

void THPEDIDOSVENTAS::ImprimeComo(TTipoPedido Tipo, const QString& Pregunta) {
    // The input starts at "1", so pressing OK at once prints with format 1.
    QString valor = QStringLiteral("1");
    const QString titulo = Tipo == TTipoPedido::Presupuesto ? QStringLiteral("Imprime Presupuesto")
                           : Tipo == TTipoPedido::Proforma  ? QStringLiteral("Imprime Proforma")
                                                            : QStringLiteral("Imprime Pedido");
    bool aceptado = false;
    // When set, PideTexto replaces the input dialog and reports through its return value whether
    // the user accepted.
    if (PideTexto) {
        aceptado = PideTexto(titulo, Pregunta, valor);
    } else {
        valor = QInputDialog::getText(this, titulo, Pregunta, QLineEdit::Normal, valor, &aceptado);
    }
    if (!aceptado) return;
    bool numero = false;
    // Surrounding spaces are trimmed, so " 3 " gives format 3; "abc" and "-1" are rejected, while
    // "0" is accepted.
    const int formato = valor.trimmed().toInt(&numero);
    if (!numero || formato < 0) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Formato No Valido ..."));
        return;
    }
    // The document type and the typed format are changed only for this print and are restored once
    // ImprimeDocumento returns.
    const TTipoPedido anterior = Estado.TipoPedido;
    Estado.TipoPedido = Tipo;
    FormatoTecleado = formato;
    ImprimeDocumento();
    FormatoTecleado = 0;
    Estado.TipoPedido = anterior;
}

void THPEDIDOSVENTAS::ImprimeNotaCarga() {
    TIBDataGet& cab = DMPedidos().FCabPedidosVentas;
    const TTipoPedido anterior = Estado.TipoPedido;
    // The note prints as the first type whose number is filled, checked in the order order,
    // proforma, quote; with none filled the type stays as it was.
    if (!Texto(cab, "PEDIDO").trimmed().isEmpty())
        Estado.TipoPedido = TTipoPedido::Pedido;
    else if (!Texto(cab, "PROFORMA").trimmed().isEmpty())
        Estado.TipoPedido = TTipoPedido::Proforma;
    else if (!Texto(cab, "PRESUPUESTO").trimmed().isEmpty())
        Estado.TipoPedido = TTipoPedido::Presupuesto;
    // ImprimeDocumentoPedido reads NotaCarga to swap in the note's format, and it is cleared again
    // after the print.
    NotaCarga = true;
    ImprimeDocumento();
    NotaCarga = false;
    Estado.TipoPedido = anterior;
}

// ---------------------------------------------------------------------------------------------
// Long texts of budget items

void THPEDIDOSVENTAS::VerPartidasExecute() {
    TIBDataGet& lin = DMPedidos().FLinPedidosVentas;
    const QString partida = Texto(lin, "PARTIDA").trimmed();
    // A line needs a partida or a product before its texts can be shown.
    if (partida.isEmpty() && Texto(lin, "PRODUCTO").trimmed().isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Partida No CORRESPONDE ..."));
        BLinPedidosVentas->setFocus();
        return;
    }
    const int ancho = OpVentas().AnchoTextosLV;
    // A width of 80 characters gives 80*7+7+12 = 579 pixels; zero or a negative width leaves the
    // size unchanged.
    if (ancho > 0) PPartidas->setFixedWidth(ancho * 7 + 7 + 12);
    QPlainTextEdit* const memos[3] = {MPartida, MPartidaIngles, MPartidaFrances};
    QWidget* const paginas[3] = {TabEspanol, TabIngles, TabFrances};
    // All three memos are cleared and made editable each time; the Modelo branch makes them
    // read-only again.
    for (QPlainTextEdit* m : memos) {
        m->clear();
        m->setReadOnly(false);
    }
    PPartidas->setCurrentWidget(TabEspanol);
    TextosPartidas textos(Contexto().Procesos());
    // A customer language outside 0..2 falls back to Spanish, so 5 gives index 0.
    const int idioma = Estado.IdiomaCliente >= 0 && Estado.IdiomaCliente <= 2 ? Estado.IdiomaCliente : 0;
    if (Estado.TipoPedido == TTipoPedido::PresupuestoModelo) {
        // A model quote shows only the line's own text, keyed by PRIMARIO, in the customer's
        // language memo; the other two memos stay empty.
        memos[idioma]->setPlainText(textos.LeeLinea(Numero(lin, "PRIMARIO")).join(QLatin1Char('\n')));
        PPartidas->setCurrentWidget(paginas[idioma]);
    } else if (Estado.TipoPedido == TTipoPedido::Modelo) {
        // A Modelo document shows the master text of the partida in all three languages, as
        // read-only.
        for (int i = 0; i < 3; ++i) {
            memos[i]->setReadOnly(true);
            memos[i]->setPlainText(textos.LeeMaestro(partida, i).join(QLatin1Char('\n')));
        }
    }
    PLineas->setCurrentWidget(TabPartidas);
    // Focuses the memo on the tab left current, which is the customer's language for a model quote
    // and Spanish otherwise.
    if (QWidget* m = PPartidas->currentWidget()->findChild<QPlainTextEdit*>()) m->setFocus();
}

void THPEDIDOSVENTAS::BGuardaPartidasClick() {
    // Only model quotes keep a text of their own per line, so any other type saves nothing.
    if (Estado.TipoPedido != TTipoPedido::PresupuestoModelo) return;
    TIBDataGet& lin = DMPedidos().FLinPedidosVentas;
    QPlainTextEdit* const memos[3] = {MPartida, MPartidaIngles, MPartidaFrances};
    const int idioma = Estado.IdiomaCliente >= 0 && Estado.IdiomaCliente <= 2 ? Estado.IdiomaCliente : 0;
    const QString texto = memos[idioma]->toPlainText();
    // An empty memo saves an empty list rather than one blank line, and "a\nb" saves the two lines
    // "a" and "b".
    const QStringList lineas = texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
    if (!TextosPartidas(Contexto().Procesos()).GuardaLinea(Numero(lin, "PRIMARIO"), lineas)) {
        // The page stays, with what was typed, so that nothing is lost.
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error Grabando Texto Partida ..."));
        return;
    }
    // After a successful save the screen goes back to the lines page.
    PLineas->setCurrentWidget(TLineas);
}

void THPEDIDOSVENTAS::CopiaTextoPartida() {
    TIBDataGet& lin = DMPedidos().FLinPedidosVentas;
    const QString partida = Texto(lin, "PARTIDA").trimmed();
    const double primario = Numero(lin, "PRIMARIO");
    TextosPartidas textos(Contexto().Procesos());
    QPlainTextEdit* const memos[3] = {MPartida, MPartidaIngles, MPartidaFrances};
    QStringList maestros[3];
    // All three memos receive the master texts of the line's partida, whatever the document type.
    for (int i = 0; i < 3; ++i) {
        maestros[i] = textos.LeeMaestro(partida, i);
        memos[i]->setPlainText(maestros[i].join(QLatin1Char('\n')));
    }
    const int idioma = Estado.IdiomaCliente >= 0 && Estado.IdiomaCliente <= 2 ? Estado.IdiomaCliente : 0;
    // Only the customer's language is saved as the line's own text, keyed by PRIMARIO, using the
    // same 0..2 fallback as the page.
    textos.GuardaLinea(primario, maestros[idioma]);
}
