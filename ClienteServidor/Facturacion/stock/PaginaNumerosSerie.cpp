/*
 * Builds the serial-number page and drives it. Look-ups go through four replaceable hooks (Busca,
 * BuscaFecha, BuscaSerie, EligeSalida) and fill the range fields. An event filter on four fields
 * applies Enter defaults. "Procesar" reads the fields into ListadoNumerosSerie::Rangos and
 * Condiciones, resolves both dates against the open period and hands everything to
 * ListadoNumerosSerie::Lista. The hooks get their real dialogs here in the constructor, so a test
 * can overwrite them after construction and before any look-up or click. A failing listing is
 * caught at the click and reported as one error message.
 */
#include "ClienteServidor/Facturacion/stock/PaginaNumerosSerie.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/FechasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ListadoNumerosSerie.h"
#include "ClienteServidor/Facturacion/stock/CamposSerieTerceros.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TBuscar.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/THBuscar.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBXComboGet.h"

using namespace CamposSerieTerceros;

PaginaNumerosSerie::PaginaNumerosSerie(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabNumerosSerie"));
    // The generic search dialog is parented to this page; its result is empty when nothing is
    // chosen.
    Busca = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    // After an accepted picker, the date is read back through THBUSCARFECHA::LeeFecha from the
    // environment's FechaCompletaBusqueda, not from the dialog. A rejected picker or an invalid
    // date gives nothing.
    BuscaFecha = [this]() -> std::optional<QDate> {
        THBUSCARFECHA f(this);
        if (f.exec() != QDialog::Accepted) return std::nullopt;
        const QDate d = THBUSCARFECHA::LeeFecha(Entorno().FechaCompletaBusqueda);
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    };
    // The list is prepared from b, and on acceptance the chosen row is written back into b before
    // its Resultado is returned. A rejected dialog returns an empty string.
    BuscaSerie = [this](TBuscar& b) {
        THBuscar h(this);
        h.PreparaLista(b);
        if (h.exec() != QDialog::Accepted) return QString();
        h.DevuelveResultado(b);
        return b.Resultado;
    };
    // The default output choice is the report's own dialog, answering false when the user cancels
    // it.
    EligeSalida = [](IBQReportGet& l) {
        l.SeleccionaSalida();
        return !l.Cancelado();
    };

    NArticuloD = Campo(this, "NArticuloD", tpSinPicture, true);
    NArticuloH = Campo(this, "NArticuloH", tpSinPicture, true);
    NFechaD = Campo(this, "NFechaD", tpFecha8, false);
    NFechaH = Campo(this, "NFechaH", tpFecha8, false);
    NClienteD = Campo(this, "NClienteD", tpCliProInt, false);
    NClienteH = Campo(this, "NClienteH", tpCliProInt, false);
    NProveedorD = Campo(this, "NProveedorD", tpCliProInt, false);
    NProveedorH = Campo(this, "NProveedorH", tpCliProInt, false);
    NNumeroSerieD = Campo(this, "NNumeroSerieD", tpSinPicture, false);
    NNumeroSerieH = Campo(this, "NNumeroSerieH", tpSinPicture, false);
    // The order list is filled by PreparaOrden at the end of the constructor.
    NOrden = Lista(this, "NOrden");
    BOkNumerosSerie = Boton(this, "BOkNumerosSerie", QStringLiteral("Procesar"));
    IBBoton4 = Boton(this, "IBBoton4", QStringLiteral("&Cerrar"));

    auto* obligatorios = new QGroupBox(QStringLiteral(" Obligatorios "), this);
    auto* g = new QGridLayout(obligatorios);
    g->addWidget(new QLabel(QStringLiteral("Desde")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Hasta")), 0, 2);
    Fila(g, 1, QStringLiteral("Articulos"), NArticuloD, NArticuloH);
    Fila(g, 2, QStringLiteral("Fechas"), NFechaD, NFechaH);
    Fila(g, 3, QStringLiteral("Clientes"), NClienteD, NClienteH);
    Fila(g, 4, QStringLiteral("Proveedores"), NProveedorD, NProveedorH);
    Fila(g, 5, QStringLiteral("Nº de Serie"), NNumeroSerieD, NNumeroSerieH);
    Fila(g, 6, QStringLiteral("Orden"), NOrden);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BOkNumerosSerie);
    botones->addWidget(IBBoton4);
    auto* l = new QVBoxLayout(this);
    l->addWidget(obligatorios);
    l->addStretch(1);
    l->addLayout(botones);

    // The lower and upper fields of each pair share one handler, told apart by a flag or by the
    // field itself.
    NArticuloD->AlBuscar = [this](QObject*) { NArticuloDAlBuscar(); };
    NArticuloH->AlBuscar = [this](QObject*) { NArticuloHAlBuscar(); };
    NFechaD->AlBuscar = [this](QObject*) { NFechaAlBuscar(NFechaD); };
    NFechaH->AlBuscar = [this](QObject*) { NFechaAlBuscar(NFechaH); };
    NClienteD->AlBuscar = [this](QObject*) { NClienteAlBuscar(true); };
    NClienteH->AlBuscar = [this](QObject*) { NClienteAlBuscar(false); };
    NProveedorD->AlBuscar = [this](QObject*) { NProveedorAlBuscar(true); };
    NProveedorH->AlBuscar = [this](QObject*) { NProveedorAlBuscar(false); };
    NNumeroSerieD->AlBuscar = [this](QObject*) { NNumeroSerieAlBuscar(NNumeroSerieD); };
    NNumeroSerieH->AlBuscar = [this](QObject*) { NNumeroSerieAlBuscar(NNumeroSerieH); };
    // Only these four fields get the filter, so only they react to Enter with the defaults in
    // Intro.
    for (TIBEditGet* e : {NArticuloH, NClienteH, NProveedorH, NNumeroSerieD}) e->installEventFilter(this);
    connect(BOkNumerosSerie, &QPushButton::clicked, this, [this] { BOkNumerosSerieClick(); });
    connect(IBBoton4, &QPushButton::clicked, this, &PaginaNumerosSerie::Cerrar);
    PreparaOrden();
}

void PaginaNumerosSerie::PreparaOrden() {
    // Cleared first so repeated calls (the constructor, then each ModoNumerosSerie) leave exactly
    // one entry.
    NOrden->clear();
    NOrden->addItem(QStringLiteral("Fecha"));
    NOrden->setCurrentIndex(0);
}

void PaginaNumerosSerie::ModoNumerosSerie(QTabWidget* paginas, QLabel* etiqueta, TIBMenuCombo* opciones) {
    PreparaOrden();
    if (paginas) paginas->setCurrentWidget(this);
    if (etiqueta) etiqueta->setText(QStringLiteral("Control Número Serie"));
    if (opciones) {
        // Found by text, compared without regard to case; when the options lack the entry, their
        // choice is left as is.
        const int i = opciones->Lista()->findText(QStringLiteral("Números de Serie"), Qt::MatchFixedString);
        if (i >= 0) opciones->Lista()->setCurrentIndex(i);
    }
}

bool PaginaNumerosSerie::eventFilter(QObject* objeto, QEvent* e) {
    // The event always goes on to the base class afterwards, so Enter keeps its normal handling
    // once the default is applied.
    if (EsIntro(e))
        if (auto* campo = qobject_cast<TIBEditGet*>(objeto)) Intro(campo);
    return QWidget::eventFilter(objeto, e);
}

void PaginaNumerosSerie::Intro(TIBEditGet* campo) {
    // The upper bounds' top values go through PorDefecto: twelve 'Z' for articles and 999999999
    // for customers and suppliers.
    if (campo == NArticuloH) PorDefecto(NArticuloH, QString(12, u'Z'));
    if (campo == NClienteH) PorDefecto(NClienteH, QStringLiteral("999999999"));
    if (campo == NProveedorH) PorDefecto(NProveedorH, QStringLiteral("999999999"));
    // Enter in the lower serial number copies it over the upper one unconditionally, making a
    // single-number range.
    if (campo == NNumeroSerieD) NNumeroSerieH->setText(NNumeroSerieD->text());
}

void PaginaNumerosSerie::NArticuloDAlBuscar() {
    PeticionBusqueda p;
    p.TipoBusqueda = 2;
    // The current text seeds the search; the chosen code is trimmed and copied into both bounds,
    // so one pick makes a single-article range.
    p.CodigoBusqueda = NArticuloD->text();
    const auto r = Busca ? Busca(p) : std::nullopt;
    if (!r) return;
    const QString codigo = r->CodigoBusqueda.texto().trimmed();
    NArticuloD->setText(codigo);
    NArticuloH->setText(codigo);
    NArticuloD->selectAll();
}

void PaginaNumerosSerie::NArticuloHAlBuscar() {
    PeticionBusqueda p;
    p.TipoBusqueda = 2;
    // Only the upper bound changes here; the lower one is kept.
    p.CodigoBusqueda = NArticuloH->text();
    const auto r = Busca ? Busca(p) : std::nullopt;
    if (!r) return;
    NArticuloH->setText(r->CodigoBusqueda.texto().trimmed());
    NArticuloH->selectAll();
}

void PaginaNumerosSerie::NFechaAlBuscar(TIBEditGet* campo) {
    const auto d = BuscaFecha ? BuscaFecha() : std::nullopt;
    if (!d) return;
    // Written with a four-digit year to suit the eight-digit date fields; a pick in the lower
    // bound is copied to the upper one as well.
    const QString texto = d->toString(QStringLiteral("dd/MM/yyyy"));
    campo->setText(texto);
    if (campo == NFechaD) NFechaH->setText(texto);
    campo->selectAll();
}

void PaginaNumerosSerie::NClienteAlBuscar(bool desde) {
    PeticionBusqueda p;
    p.TipoBusqueda = 0;
    // The seed is always the lower customer's text, even when the look-up starts from the upper
    // field. The chosen code always goes to the upper bound, and also to the lower one only when
    // the look-up started there.
    p.ClienteBusqueda = FuncionesTexto::TextoToEntero(NClienteD->text());
    const auto r = Busca ? Busca(p) : std::nullopt;
    if (!r) return;
    const QString codigo = QString::number(r->ClienteBusqueda);
    if (desde) NClienteD->setText(codigo);
    NClienteH->setText(codigo);
    (desde ? NClienteD : NClienteH)->selectAll();
}

void PaginaNumerosSerie::NProveedorAlBuscar(bool desde) {
    PeticionBusqueda p;
    p.TipoBusqueda = 3;
    // Same rule as for customers: seeded from the lower supplier, and the chosen code always lands
    // in the upper bound.
    p.ProveedorBusqueda = FuncionesTexto::TextoToEntero(NProveedorD->text());
    const auto r = Busca ? Busca(p) : std::nullopt;
    if (!r) return;
    const QString codigo = QString::number(r->ProveedorBusqueda);
    if (desde) NProveedorD->setText(codigo);
    NProveedorH->setText(codigo);
    (desde ? NProveedorD : NProveedorH)->selectAll();
}

void PaginaNumerosSerie::NNumeroSerieAlBuscar(TIBEditGet* campo) {
    TBuscar b;
    b.BaseDatosBuscar = &DMFactu().DataFactu;
    b.Titulo = QStringLiteral("BUSCAR NUMEROS SERIE");
    b.CamposBusqueda = QStringLiteral("Cualquiera");
    b.Columnas = QStringLiteral("NumeroSerie, Articulo, Denominacion, Texto");
    b.AnchosColumnas = QStringLiteral("100, 100, 250, 250");
    // The rows come from ListadoNumerosSerie::SelectBusqueda over DataFactu; the column names and
    // widths pair up in order.
    b.Select1 = ListadoNumerosSerie::SelectBusqueda();
    // A cancelled search empties the field, as the search hands back an empty result.
    campo->setText(BuscaSerie ? BuscaSerie(b) : QString());
    campo->selectAll();
}

void PaginaNumerosSerie::BOkNumerosSerieClick() {
    ListadoNumerosSerie::Rangos r;
    r.ArticuloD = NArticuloD->text().trimmed();
    r.ArticuloH = NArticuloH->text().trimmed();
    // Each date text is resolved against TAp().Periodo. If either is invalid, a warning is shown
    // and focus goes to the lower date when it is the bad one, otherwise to the upper date, and
    // nothing is listed.
    r.FechaD = FechasCompras::DelPeriodo(NFechaD->text(), TAp().Periodo);
    r.FechaH = FechasCompras::DelPeriodo(NFechaH->text(), TAp().Periodo);
    if (!r.FechaD.isValid() || !r.FechaH.isValid()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Fecha Incorrecta ..."));
        (r.FechaD.isValid() ? NFechaH : NFechaD)->setFocus(Qt::OtherFocusReason);
        return;
    }
    r.ClienteD = FuncionesTexto::TextoToEntero(NClienteD->text());
    r.ClienteH = FuncionesTexto::TextoToEntero(NClienteH->text());
    r.ProveedorD = FuncionesTexto::TextoToEntero(NProveedorD->text());
    r.ProveedorH = FuncionesTexto::TextoToEntero(NProveedorH->text());
    // Serial numbers are passed untrimmed, unlike the article codes.
    r.NumeroSerieD = NNumeroSerieD->text();
    r.NumeroSerieH = NNumeroSerieH->text();
    ListadoNumerosSerie::Condiciones c;
    // The conditions carry the texts as typed, untrimmed, in label/from/to triples, two triples
    // per list.
    c.A = QStringList{QStringLiteral("Articulos: "), NArticuloD->text(), NArticuloH->text(),
                      QStringLiteral("Fechas: "),    NFechaD->text(),    NFechaH->text()};
    c.B = QStringList{QStringLiteral("Clientes: "),    NClienteD->text(),   NClienteH->text(),
                      QStringLiteral("Proveedores: "), NProveedorD->text(), NProveedorH->text()};
    try {
        // Only std::exception is caught here; the output choice goes through EligeSalida, so a
        // test can avoid the dialog.
        ListadoNumerosSerie::Lista(negocio::ModulosDelPrograma(), r, c, EligeSalida);
    } catch (const std::exception& e) {
        // The user's command: its failure is told here, once.
        qCWarning(lcStock) << "Listado de números de serie:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}
