// The counter screen on a touch station: the article pages, the article touch, the keyboard page,
// the line and page buttons and the split-payment page.
#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ComensalesMesa.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/PulsacionArticulo.h"
#include "ClienteServidor/Facturacion/pos/EtiquetaTactil.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "ClienteServidor/Facturacion/pos/TecladoTactil.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TCanvasButton.h"

namespace {

// Builds the touch article pages in the counter screen's PPaginas tab widget and handles presses
// on them. Tab 0 is the keyboard page, hidden except while it is open. CargaFamilias rebuilds
// everything after it: one page per family, an empty page, then the hidden Tickets Retroceso,
// Complementos and Aditivos pages. A family's buttons are made once per page index into
// BotonesPagina and are laid out in a scroll area, with fresh captions, each time the page is
// shown. CodigosArticulo and EtiquetasArticulo then describe the page on show, indexed by the
// button's Tag. PulsaArticulo turns a press into a new line or one more unit. Article buttons are
// kAncho by kAlto pixels with a kHueco gap.
constexpr int kAncho = 90, kAlto = 70, kHueco = 5;

// The text must match "Si" exactly, with no trimming, so " Si" counts as no.
bool Si(const QString& v) { return v == QLatin1String("Si"); }

void Aviso(const QString& texto) { core::mensaje(core::TipoMensaje::Aviso, texto); }

// The picture decoded at about the button's size: a large photo is scaled while it is read.
QImage Foto(const QByteArray& datos) {
    // Empty data gives a null image, and the button then shows no picture.
    if (datos.isEmpty()) return {};
    QBuffer b;
    b.setData(datos);
    b.open(QIODevice::ReadOnly);
    QImageReader r(&b);
    // The size comes from the image header; it is invalid when the format is not known, and the
    // image is then decoded at full size.
    const QSize t = r.size();
    // At the button's own size a JPEG decodes a fraction of its blocks.
    if (t.isValid() && (t.width() > kAncho || t.height() > kAlto))
        r.setScaledSize(t.scaled(kAncho, kAlto, Qt::KeepAspectRatio));
    return r.read();
}

TCanvasButton* BotonArticulo(const QString& codigo, const QByteArray& foto) {
    auto* b = new TCanvasButton;
    b->PonColor(QApplication::palette().color(QPalette::Button));
    b->PonShowCaption(false);
    // The picture is switched on only when decoding gives an image.
    b->PonShowPicture(false);
    const QImage imagen = Foto(foto);
    if (!imagen.isNull()) {
        b->PonPicture(imagen);
        b->PonShowPicture(true);
    }
    b->PonStretch(true);
    b->setFixedSize(kAncho, kAlto);
    b->setToolTip(codigo);
    return b;
}

// A touch page's scrolling area, made once with the page.
QScrollArea* Zona(QWidget* pagina) {
    // The page's existing scroll area is reused, so a second call adds no second layout.
    if (auto* z = pagina->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)) return z;
    auto* z = new QScrollArea(pagina);
    z->setObjectName(QStringLiteral("ZonaBotones"));
    // The contents are not resized by the area; ColocaBotones sizes them, so the area scrolls when
    // they are taller.
    z->setWidgetResizable(false);
    z->setFrameShape(QFrame::NoFrame);
    auto* contenido = new QWidget;
    z->setWidget(contenido);
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(z);
    return z;
}

}  // namespace

int THMOSTRADOR::CreaPagina(QTabWidget* control, const QString& titulo, bool pestana, int tag, int letra) {
    auto* pagina = new QWidget(control);
    // The Tag is read by PPaginasChange and MuestraPaginasResta: pages with Tag 1 keep their tab
    // hidden unless they are current, and those with Tag 0 come back after the returns page.
    pagina->setProperty("Tag", tag);
    QFont f = pagina->font();
    f.setPointSize(letra);
    pagina->setFont(f);
    // Pages are appended, so the returned index is the page's position in the tabs.
    const int n = control->addTab(pagina, titulo);
    control->setTabVisible(n, pestana);
    return n;
}

std::vector<QLabel*> THMOSTRADOR::ColocaBotones(QWidget* zona, const std::vector<TCanvasButton*>& botones,
                                                const QStringList& nombres, int ancho, bool Compacta) {
    std::vector<QLabel*> etiquetas;
    QFont letra = zona->font();
    letra.setPointSize(7);
    letra.setBold(true);
    // This is the height of one line of the 7-point bold caption font.
    const int linea = QFontMetrics(letra).height();
    const int altoEtiqueta = 2 * linea + 4;  // two lines of the name inside the frame
    int x = 1, y = 1, fondo = 1;
    for (size_t n = 0; n < botones.size(); ++n) {
        TCanvasButton* b = botones[n];
        // A button that would pass the width starts a new row, unless it is the first in its row.
        // At width 300 the buttons sit at x 1, 96 and 191; the fourth, at 286, would end at 376
        // and wraps.
        if (x + kAncho > ancho && x > 1) {
            x = 1;
            y += kAlto + altoEtiqueta + kHueco;
        }
        b->setParent(zona);
        // The Tag is the button's 1-based position, which PulsaArticulo and FichaArticuloTactil
        // map to CodigosArticulo[Tag-1].
        b->setProperty("Tag", int(n) + 1);
        b->move(x, y);
        b->show();
        // Names are cut to 10 characters on a compact page and to 30 otherwise.
        QLabel* e = EtiquetaTactil(zona, letra, nombres.value(int(n)).left(Compacta ? 10 : 30));
        // A compact caption rises 12 pixels into the button instead of 5.
        if (Compacta)
            e->setGeometry(x + 5, y + kAlto - 12, kAncho - 10, altoEtiqueta);
        else
            e->setGeometry(x + 5, y + kAlto - 5, kAncho - 10, altoEtiqueta);
        e->setProperty("Tag", 0);
        e->hide();  // shown when the page's captions are all made
        etiquetas.push_back(e);
        fondo = y + kAlto + altoEtiqueta;
        x += kAncho + kHueco;
    }
    // The contents end one gap below the last row, so the last captions can be scrolled into view;
    // with no buttons the height is 6.
    zona->resize(ancho, fondo + kHueco);
    return etiquetas;
}

void THMOSTRADOR::CargaFamilias() {
    // The family with short captions is named in the shared ini file; if none is named, no page is
    // compact.
    const QSettings ini(core::Carpetas::compartidos() + QStringLiteral("/Dalmuro.Ini"), QSettings::IniFormat);
    FamiliaEtiquetaCorta = ini.value(QStringLiteral("Mostrador/FamiliaEtiquetaCorta")).toString().trimmed();
    const bool peluqueria = Si(TAp().Peluqueria);
    if (peluqueria) {
        SPTicketResta->hide();
        SPPagos->setToolTip(QStringLiteral("Clientes"));
    }
    // Everything but the keyboard page goes: a rebuild starts again from the families. The
    // complements and additives pages go with their tabs.
    ComplementosTactil = nullptr;
    AditivosTactil = nullptr;
    // Removing index 1 repeatedly leaves only the keyboard page. Deleting a page also deletes the
    // buttons placed inside it, so BotonesPagina is cleared right after.
    while (PPaginas->count() > 1) {
        QWidget* w = PPaginas->widget(1);
        PPaginas->removeTab(1);
        delete w;
    }
    BotonesPagina.clear();
    EtiquetasArticulo.clear();
    ZonaBotones = nullptr;
    QFont f = PPaginas->font();
    f.setPointSize(12);
    f.setBold(true);
    PPaginas->tabBar()->setFont(f);
    for (const TPaginaTactil& p : PaginasTactiles::Paginas(DMFactu().DataFactu))
        CreaPagina(PPaginas, p.Titulo, p.PestanaVisible, p.Tag, 10);
    // The untitled page has a visible tab, but CargaArticulosFamilia skips pages with a blank
    // title.
    CreaPagina(PPaginas, QString(), true, 0, 10);
    // The indexes of the three special pages are kept so that article loading and presses can tell
    // them apart.
    PaginaResta = CreaPagina(PPaginas, QStringLiteral("Tickets Retroceso"), false, 0, 10);
    PaginaComplementos = CreaPagina(PPaginas, QStringLiteral("Complementos"), false, 0, 10);
    PaginaAditivos = CreaPagina(PPaginas, QStringLiteral("Aditivos"), false, 0, 10);
    // The complements and additives pages receive their contents from the keypad-lines routines.
    CreaPaginasLineas(PPaginas->widget(PaginaComplementos), PPaginas->widget(PaginaAditivos));
    // The keyboard tab is hidden and the first family page, when there is one, is selected.
    PPaginas->setTabVisible(0, false);
    if (PPaginas->count() > 1) PPaginas->setCurrentIndex(1);
}

void THMOSTRADOR::PreparaBotonesPagina(int pagina, const QString& titulo) {
    TBotonesPagina& p = BotonesPagina[pagina];
    // A page that already has buttons or articles is left as it is, so its articles are read from
    // the database only once.
    if (!p.Botones.empty() || !p.Articulos.empty()) return;
    p.Articulos = PaginasTactiles::ArticulosPagina(DMFactu().DataFactu, titulo, true);
    setUpdatesEnabled(false);
    for (TArticuloTactil& a : p.Articulos) {
        p.Botones.push_back(BotonArticulo(a.Codigo, a.Foto));
        // The decoded image lives in the button, so the raw bytes are dropped from the article.
        a.Foto.clear();  // the button keeps the picture
        TCanvasButton* b = p.Botones.back();
        // A left press adds the article; a right press opens its record.
        b->OnClick = [this, b](QObject*) { PulsaArticulo(b); };
        b->OnRightMouseClick = [this, b](QObject*) { FichaArticuloTactil(b); };
    }
    setUpdatesEnabled(true);
}

void THMOSTRADOR::CargaArticulosFamilia() {
    const int pagina = PPaginas->currentIndex();
    // The keyboard page, the special pages and negative indexes load no articles.
    if (pagina < 1 || pagina == PaginaComplementos || pagina == PaginaAditivos || pagina == PaginaResta) return;
    const QString titulo = PPaginas->tabText(pagina).trimmed();
    if (titulo.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setUpdatesEnabled(false);
    try {
        PreparaBotonesPagina(pagina, titulo);
        TBotonesPagina& p = BotonesPagina[pagina];
        p.Zona = Zona(PPaginas->widget(pagina));
        ZonaBotones = p.Zona;
        QWidget* contenido = p.Zona->widget();
        // Captions are made again on every display; the buttons stay.
        for (QLabel* e : contenido->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) delete e;
        QStringList nombres;
        // The parallel lists are rebuilt in button order, so position n-1 belongs to the button
        // with Tag n on the page now shown.
        CodigosArticulo.clear();
        CaducaArticulo.clear();
        ProductoArticulo.clear();
        for (const TArticuloTactil& a : p.Articulos) {
            nombres << a.Denominacion;
            CodigosArticulo << a.Codigo;
            CaducaArticulo << a.Caduca;
            ProductoArticulo << a.Producto;
        }
        // The width comes from the viewport once it is wider than 100 pixels; before that, from
        // the tab widget minus 20. It is never less than one button plus 2.
        const int ancho = std::max(kAncho + 2, p.Zona->viewport()->width() > 100 ? p.Zona->viewport()->width()
                                                                                  : PPaginas->width() - 20);
        // Compact captions are used only on the family named in the ini file, compared without
        // regard to case.
        const bool compacta = !FamiliaEtiquetaCorta.isEmpty() &&
                              titulo.compare(FamiliaEtiquetaCorta.trimmed(), Qt::CaseInsensitive) == 0;
        EtiquetasArticulo = ColocaBotones(contenido, p.Botones, nombres, ancho, compacta);
        for (size_t n = 0; n < EtiquetasArticulo.size(); ++n) {
            // A caption's Tag holds the article's sub-article count; a count above 0 makes a press
            // open a page instead of adding a line.
            EtiquetasArticulo[n]->setProperty("Tag", p.Articulos[n].SubArticulos);
            EtiquetasArticulo[n]->show();
        }
        ContadorBotones = int(p.Botones.size());
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cargar Articulos ..."), e);
    }
    setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

void THMOSTRADOR::PPaginasChange() {
    // A hidden tab's page is never the one shown here: Qt would move to the next tab.
    if (PPaginas->currentIndex() != 0) PPaginas->setTabVisible(0, false);
    try {
        CargaArticulosFamilia();
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cargar Articulos ..."), e);
    }
    // Pages tagged 1 keep their tab only while they are current.
    for (int n = 1; n < PPaginas->count(); ++n)
        if (PPaginas->widget(n)->property("Tag").toInt() == 1 && n != PPaginas->currentIndex())
            PPaginas->setTabVisible(n, false);
    // The complements are reloaded each time their page is shown.
    if (PPaginas->currentIndex() == PaginaComplementos && CargaComplementosTactil) CargaComplementosTactil();
}

void THMOSTRADOR::SPImagenArribaClick() {
    // Each press scrolls 50 pixels; the scroll bar keeps the value within its range.
    if (ZonaBotones) ZonaBotones->verticalScrollBar()->setValue(ZonaBotones->verticalScrollBar()->value() - 50);
}

void THMOSTRADOR::SPImagenAbajoClick() {
    if (ZonaBotones) ZonaBotones->verticalScrollBar()->setValue(ZonaBotones->verticalScrollBar()->value() + 50);
}

int THMOSTRADOR::FilaTactil() const {
    const int f = BTicketsTactil ? BTicketsTactil->currentRow() : -1;
    // The result is -1 when there is no grid, no selected row, or a row beyond Lineas.
    return f >= 0 && f < int(Lineas.size()) ? f : -1;
}

void THMOSTRADOR::PulsaArticulo(TCanvasButton* boton) {
    const int n = boton ? boton->property("Tag").toInt() : 0;
    // A Tag outside the current list of codes is ignored.
    if (n < 1 || n > CodigosArticulo.size()) return;
    const QString codigo = CodigosArticulo[n - 1];
    const int pagina = PPaginas->currentIndex();
    const TBotonesPagina& p = BotonesPagina[pagina];
    // A position beyond the page's articles gives an empty article, so its flags read as no.
    const TArticuloTactil articulo = size_t(n) <= p.Articulos.size() ? p.Articulos[size_t(n) - 1] : TArticuloTactil{};
    // A press always returns from the payments grid to the lines grid.
    if (PRejillas->currentWidget() == TabPagos) PRejillas->setCurrentWidget(TabLineasVisual);

    int tarifa = Configuracion.Opciones.TarifaActiva;
    const int hora = TicketAbierto::FechaHoraTicket(core::Reloj::ahora(), TAp().Periodo).time().hour();
    // CambiaTarifaNocturna may change the tariff in place from the ticket's hour; when it returns
    // true, the tariff button shows the new number.
    if (PulsacionArticulo::CambiaTarifaNocturna(HoraNocturna, hora, tarifa)) {
        Configuracion.Opciones.TarifaActiva = tarifa;  // for this screen only, never stored
        SPCambiarTarifa->setText(QString::number(tarifa));
        Aviso(QStringLiteral("Cambio a Tarifa Nocturna ..."));
    }

    // An article that owns sub-articles opens their page.
    if (size_t(n) <= EtiquetasArticulo.size() && EtiquetasArticulo[size_t(n) - 1]->property("Tag").toInt() > 0) {
        const QString nombre = EtiquetasArticulo[size_t(n) - 1]->text();
        for (int k = 1; k < PPaginas->count(); ++k)
            if (PPaginas->tabText(k).contains(nombre)) {
                PPaginas->setTabVisible(k, true);
                PPaginas->setCurrentIndex(k);  // shown by the page change
                break;
            }
        return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // A line needs a ticket, so one is opened when there is none.
        if (Identidad.DocumentoActual == 0) PreparaTicket();
        const int actual = FilaTactil();
        // A new line takes the Recuperado value of the selected line, or 0 when no line is
        // selected.
        const double recuperado = actual >= 0 ? Lineas[size_t(actual)].Recuperado : 0;
        // In kitchen mode, when the selected line's name contains "Ticket" or "Factura" and the
        // hook returns true, the press ends there with no line added.
        if (Si(Configuracion.Opciones.CocinaTPV) && actual >= 0 && MarcadorCocina &&
            (Lineas[size_t(actual)].Denominacion.contains(QLatin1String("Ticket"), Qt::CaseInsensitive) ||
             Lineas[size_t(actual)].Denominacion.contains(QLatin1String("Factura"), Qt::CaseInsensitive)) &&
            MarcadorCocina(actual)) {
            QApplication::restoreOverrideCursor();
            return;
        }
        if (PPaginas->tabText(pagina).contains(QLatin1String("Complementos"), Qt::CaseInsensitive)) {
            if (ComplementoTactil) ComplementoTactil(codigo);
        } else {
            // The amount-given, change and total summaries are cleared, since the ticket is about
            // to change.
            for (QLineEdit* e : {EEntregaResumen, ECambioResumen, ETotalResumen, MEntregaResumen, MCambioResumen,
                                 MTotalResumen})
                e->clear();
            TPulsacion t;
            t.Codigo = codigo;
            t.Denominacion = articulo.Denominacion;
            t.Caduca = Si(articulo.Caduca);
            t.Producto = Si(articulo.Producto);
            t.Grupo = articulo.Grupo;
            t.PaginaActiva = PPaginas->tabText(pagina);
            t.Mesa = Identidad.MesaActual;
            // Decide chooses between one more unit on an existing row (d.Fila), a new line at the
            // end, and a line inserted at d.Fila.
            const TDecisionPulsacion d = PulsacionArticulo::Decide(Lineas, t);
            const bool incluido = Si(OpVentas().IvaIncluidoLV);
            const TRegistroAp& ap = TAp();
            const double tipos[5] = {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5};
            // With VAT-included prices and a non-zero included price, the net price is worked back
            // from it using the five rates; otherwise the line is simply recalculated.
            auto importes = [&](TLineaTicket& l) {
                if (incluido && l.PrecioIvaIncluido != 0)
                    LineaTicket::PrecioSinIva(l, l.PrecioIvaIncluido, LineasFactu::AjustesLineaVentas().DecimalesPrecio,
                                              tipos);
                else
                    LineaTicket::CalculaLinea(l);
            };
            if (d.Accion == TAccionPulsacion::SumaUnidad) {
                TLineaTicket l = Lineas[size_t(d.Fila)];
                l.Unidades += 1;
                // When a unit is added, only a failed load stops the press; for a new line,
                // anything other than a full load stops it.
                if (CargaArticuloLinea(l, false) == CargaArticulo::Fallo) {
                    QApplication::restoreOverrideCursor();
                    return;
                }
                importes(l);
                GuardaLinea(l);
                BTicketsTactil->setCurrentCell(d.Fila, 0);
            } else {
                TLineaTicket l;
                l.Articulo = codigo;
                l.Unidades = 1;
                l.Recuperado = recuperado;
                if (CargaArticuloLinea(l, true) != CargaArticulo::Cargado) {
                    QApplication::restoreOverrideCursor();
                    return;
                }
                // A zero price is warned about except for the "$" code and in kitchen mode; the
                // line is still written.
                if (l.Precio == 0 && codigo != QLatin1String("$") &&
                    !Si(Configuracion.Opciones.CocinaTPV))
                    Aviso(QStringLiteral("El Precio del Articulo es Aparentemente ERRONEO, Repasa los DATOS ..."));
                importes(l);
                const int mesa = Identidad.MesaActual;
                // Diners are taken only for tables 1 to 99, and only when the hook is set.
                const int comensales = mesa >= 1 && mesa <= 99 && ComensalesMesa ? ComensalesMesa(mesa) : 0;
                // The telesales card is taken only for a line at the end, never for an inserted
                // line.
                const int chico = d.Accion == TAccionPulsacion::LineaNueva && ChicoTeleventa ? ChicoTeleventa() : 0;
                const bool intermedia = d.Accion == TAccionPulsacion::LineaIntermedia;
                PulsacionArticulo::GrabaLineaNueva(DMFactu().DataFactu, Identidad, l, Lineas, intermedia ? d.Fila : -1,
                                                   comensales, chico);
                if (intermedia) {
                    CargaLineasTicket();  // the keys of the lines below it moved
                } else {
                    Lineas.push_back(l);  // keys grow: the new line goes last
                    MuestraFila(int(Lineas.size()) - 1);
                }
                // The row holding the new line's key is selected again, wherever it ended up.
                for (int f = 0; f < int(Lineas.size()); ++f)
                    if (Lineas[size_t(f)].Primario == l.Primario) BTicketsTactil->setCurrentCell(f, 0);
                CalculaTotalesTicket();
            }
            BTicketsTactil->setFocus();
        }
        // A product with additives then opens the additives page, which returns to this page.
        if (Si(articulo.Producto) && AbreAditivos &&
            PaginasTactiles::ProductoConAditivos(DMFactu().DataFactu, codigo)) {
            PPaginas->setTabVisible(pagina, true);
            AbreAditivos(pagina);
        }
    } catch (const std::exception& e) {
        // The cursor is restored before the reload and the message, since the normal path that
        // restores it is skipped.
        QApplication::restoreOverrideCursor();
        // The screen shows the work table as it stands.
        try {
            CargaLineasTicket();
        } catch (const std::exception& otra) {
            qCWarning(lcPos) << "Lineas del ticket no leídas:" << otra.what();
        }
        Error(QStringLiteral("Error al Grabar Linea Ticket ..."), e);
        return;
    }
    QApplication::restoreOverrideCursor();
    // A "varios" article opens the keypad, so its value can be entered.
    if (PulsacionArticulo::EsVarios(articulo.Denominacion)) SPTecladoClick();
    // In hairdresser mode the DatosPeluqueria hook is run when set; otherwise the extras dialog
    // opens on the current line.
    if (Si(TAp().Peluqueria)) {
        if (DatosPeluqueria)
            DatosPeluqueria();
        else
            ExtrasPeluqueria(FilaLineaActual());
    }
}

void THMOSTRADOR::FichaArticuloTactil(TCanvasButton* boton) {
    const int n = boton ? boton->property("Tag").toInt() : 0;
    if (n < 1 || n > CodigosArticulo.size()) return;
    // The record opens on the article searched last, its code and name locked.
    DMFactu().CodigoBusqueda = CodigosArticulo[n - 1];
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THARTICULOS"), this, [](QDialog& d) {
        d.setWindowTitle(QStringLiteral("Mantenimiento Articulos "));
        // The locked fields are found by object name, and any that are missing are skipped.
        for (const char* c : {"ECodigo", "TCodigo", "EDenominacion", "TDenominacion"})
            if (QWidget* w = d.findChild<QWidget*>(QLatin1String(c))) w->setEnabled(false);
        d.resize(d.width(), 450);
    });
}

void THMOSTRADOR::SPTecladoClick() {
    TabTeclado->BNuevo->setText(QStringLiteral("Nuevo"));
    // The routine is a toggle: it opens the keyboard page when it is hidden and otherwise returns
    // to the page stored in TabTeclado->Tag.
    const bool abre = !PPaginas->isTabVisible(0);
    const bool antes = cargando_;
    cargando_ = true;  // the page changes below are this routine's own
    if (abre) {
        TabTeclado->Tag = PPaginas->currentIndex();
        PPaginas->setTabVisible(0, true);
        PPaginas->setCurrentIndex(0);
        // The previous loading flag is restored before focus moves to the value field.
        cargando_ = antes;
        TabTeclado->EValor->setFocus();
    } else {
        PPaginas->setCurrentIndex(TabTeclado->Tag);
        PPaginas->setTabVisible(0, false);
        cargando_ = antes;
        PRejillas->setCurrentWidget(TabLineasVisual);
        // The page returned to is loaded explicitly once the flag is restored.
        PPaginasChange();
    }
}

void THMOSTRADOR::LineaArriba() {
    if (PRejillas->currentWidget() == TabLineasVisual) {
        int f = BTicketsTactil->currentRow() - 1;
        // Stepping up onto a marker row moves back down one: from row 3 with a marker at row 2,
        // the selection stays on row 3.
        if (f >= 0 && Lineas[size_t(f)].Marcador()) ++f;  // the reopened ticket's marker is stepped over
        if (f >= 0 && f < int(Lineas.size())) BTicketsTactil->setCurrentCell(f, 0);
        if (PPaginas->currentIndex() == PaginaComplementos && CargaComplementosTactil) CargaComplementosTactil();
    }
    BTicketsTactil->setFocus();
}

void THMOSTRADOR::LineaAbajo() {
    if (PRejillas->currentWidget() == TabLineasVisual) {
        const int f = BTicketsTactil->currentRow() + 1;
        // A step past the last row does nothing.
        if (f < int(Lineas.size())) BTicketsTactil->setCurrentCell(f, 0);
        if (PPaginas->currentIndex() == PaginaComplementos && CargaComplementosTactil) CargaComplementosTactil();
    }
    BTicketsTactil->setFocus();
}

void THMOSTRADOR::SPTactilBarraClick() {
    // A recovered ticket must be finished before the bar can be used.
    if (DocumentoRecuperado != 0) {
        Aviso(QStringLiteral("Acabe Ticket Recuperado ..."));
        return;
    }
    try {
        // Without tables, a ticket with lines is charged and a new one opened if the charge
        // succeeds; an empty ticket closes the screen.
        if (!Identidad.ModoMesas) {
            CalculaTotalesTicket();
            if (CuentaLineasTicket(Identidad.DocumentoActual) > 0) {
                if (CobraTicket()) {
                    Identidad.DocumentoActual = 0;
                    PreparaTicket();
                    ETotalTactil->clear();
                }
                return;
            }
            // The closing flag is set before accept, so code run by the close can tell this close
            // apart.
            cerrando_ = true;
            accept();
            return;
        }
        // In table mode, table 0 stands for the bar, and its lines are loaded.
        Identidad.MesaActual = 0;
        CargaLineasTicket();
        CalculaTotalesTicket();
        PTickets->setCurrentWidget(TabTactil);
        PRejillas->setCurrentWidget(TabLineasVisual);
        BTicketsTactil->setFocus();
        EMesa->setText(QStringLiteral("BARRA"));
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cerrar Ticket ..."), e);
    }
}

void THMOSTRADOR::ActivaBotonesTactil(bool Activo) {
    // The bar, tables, keyboard and payments buttons are switched together, so none of them can be
    // used while the returns page is open.
    for (QToolButton* b : {SPTactilBarra, SPMesas, SPTeclado, SPPagos}) b->setEnabled(Activo);
}

void THMOSTRADOR::OcultaPaginasResta() {
    setUpdatesEnabled(false);
    const bool antes = cargando_;
    cargando_ = true;
    // The returns page is shown and the family tabs before it are hidden, under the loading flag.
    PPaginas->setTabVisible(PaginaResta, true);
    PPaginas->setCurrentIndex(PaginaResta);
    for (int n = 1; n < PaginaResta && n < PPaginas->count(); ++n) PPaginas->setTabVisible(n, false);
    cargando_ = antes;
    try {
        // Units are moved first, so the page that is built then lists them.
        if (EntraResta) EntraResta();
        MontaPaginaResta();
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cargar Ticket ..."), e);
    }
    // The buttons stay disabled even when loading fails, until MuestraPaginasResta.
    ActivaBotonesTactil(false);
    setUpdatesEnabled(true);
}

void THMOSTRADOR::MuestraPaginasResta() {
    setUpdatesEnabled(false);
    try {
        // The units are recovered first; a failure is reported and the family pages come back
        // anyway.
        if (SaleResta) SaleResta();
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cargar Ticket ..."), e);
    }
    const bool antes = cargando_;
    cargando_ = true;
    for (int n = 1; n < PaginaResta && n < PPaginas->count(); ++n)
        if (PPaginas->widget(n)->property("Tag").toInt() == 0) PPaginas->setTabVisible(n, true);
    if (PPaginas->count() > 1) PPaginas->setCurrentIndex(1);
    PPaginas->setTabVisible(PaginaResta, false);
    cargando_ = antes;
    PPaginasChange();
    ActivaBotonesTactil(true);
    setUpdatesEnabled(true);
}

void THMOSTRADOR::MontaPaginaResta() {
    QScrollArea* z = Zona(PPaginas->widget(PaginaResta));
    ZonaBotones = z;
    QWidget* contenido = z->widget();
    // The returns buttons and captions are rebuilt on every mount, and the old ones are deleted
    // explicitly.
    for (TCanvasButton* b : BotonesResta) delete b;
    for (QLabel* e : EtiquetasResta) delete e;
    BotonesResta.clear();
    EtiquetasResta.clear();
    CodigosResta.clear();
    QStringList nombres;
    for (const TArticuloTactil& a : PaginasTactiles::ArticulosMesa(DMFactu().DataFactu, Identidad.MesaActual,
                                                                   Identidad.DocumentoActual, Identidad.Caja)) {
        TCanvasButton* b = BotonArticulo(a.Codigo, a.Foto);
        b->PonShowPicture(true);
        const QString codigo = a.Codigo;
        b->OnClick = [this, b, codigo](QObject*) {
            try {
                // A false answer from the hook hides the pressed button; the lines and totals are
                // reloaded either way.
                if (UnidadResta && !UnidadResta(codigo)) b->hide();
                CargaLineasTicket();
                CalculaTotalesTicket();
            } catch (const std::exception& e) {
                Error(QStringLiteral("Error al Grabar Linea Ticket ..."), e);
            }
        };
        BotonesResta.push_back(b);
        CodigosResta << a.Codigo;
        nombres << a.Denominacion;
    }
    EtiquetasResta = ColocaBotones(contenido, BotonesResta, nombres,
                                   std::max(kAncho + 2, z->viewport()->width() > 100 ? z->viewport()->width()
                                                                                     : PPaginas->width() - 20));
    // These Tags are 0-based and replace the 1-based ones that ColocaBotones set.
    for (size_t n = 0; n < BotonesResta.size(); ++n) BotonesResta[n]->setProperty("Tag", int(n));
    for (QLabel* e : EtiquetasResta) e->show();
}

void THMOSTRADOR::RecargaPaginasTactiles() {
    try {
        // The loading flag covers the tab rebuild; the articles are then loaded directly with the
        // flag cleared.
        cargando_ = true;
        CargaFamilias();
        cargando_ = false;
        CargaArticulosFamilia();
    } catch (const std::exception& e) {
        // The flag is cleared on failure too, so it is never left set.
        cargando_ = false;
        Error(QStringLiteral("Error al Cargar Articulos ..."), e);
    }
}

void THMOSTRADOR::ConectaTactil() {
    // The keypad lines, the split payment, the complements and additives pages and the table map
    // are the screen's other routines; the touch layout places and switches their pages.
    FilaActualTactil = [this] { return FilaTactil(); };
    CambiaPaginasResta = [this](bool Entra) { Entra ? OcultaPaginasResta() : MuestraPaginasResta(); };
    EntraResta = [this] { PasaUnidadesAResta(); };
    SaleResta = [this] { RecuperaUnidadesResta(); };
    UnidadResta = [this](const QString& Articulo) { return PasaUnidadResta(Articulo); };
    ComplementoTactil = [this](const QString& Articulo) { AplicaComplemento(Articulo); };
    CargaComplementosTactil = [this] { CargaComplementos(); };
    MarcadorCocina = [this](int Fila) { return RecuperaCuentaCocina(Fila); };
    // New lines of a table take its diners; those of a telesales order its card.
    ComensalesMesa = [](int Mesa) { return ::ComensalesMesa::Actuales(DMFactu().DataFactu, Mesa); };
    ChicoTeleventa = [this] {
        // Only tables numbered above 100 take a card, read from column 1 of the selected reference
        // row; otherwise the result is 0, and it is also 0 when the cell is missing or not a
        // number.
        if (Identidad.MesaActual <= 100 || !BReferenciasClientes || BReferenciasClientes->currentRow() < 0) return 0;
        const QTableWidgetItem* i = BReferenciasClientes->item(BReferenciasClientes->currentRow(), 1);
        return i ? i->text().toInt() : 0;
    };
    // This helper ignores indexes out of range and shows and selects the page under the loading
    // flag.
    auto muestra = [this](int n) {
        if (n < 0 || n >= PPaginas->count()) return;
        const bool antes = cargando_;
        cargando_ = true;
        PPaginas->setTabVisible(n, true);
        PPaginas->setCurrentIndex(n);
        cargando_ = antes;
    };
    MuestraPaginaTactil = [this, muestra](QWidget* Pagina) {
        // The page containing the given widget is shown, and the previously current index is kept
        // for the return.
        for (int n = 1; n < PPaginas->count(); ++n)
            if (Pagina && PPaginas->widget(n)->isAncestorOf(Pagina)) {
                PaginaAnteriorComplementos = PPaginas->currentIndex();
                muestra(n);
            }
    };
    VuelvePaginaTactil = [this, muestra](int Pagina) {
        // An index of 0 or less becomes 1, so the return never lands on the keyboard page.
        muestra(Pagina > 0 ? Pagina : 1);
        PPaginasChange();
    };
    AbreAditivos = [this](int Anterior) {
        PaginaAnteriorAditivos = Anterior;
        // The additives page is built before it is shown.
        MontaPaginaAditivos();
        const bool antes = cargando_;
        cargando_ = true;
        PPaginas->setTabVisible(PaginaAditivos, true);
        PPaginas->setCurrentIndex(PaginaAditivos);
        cargando_ = antes;
    };

    // Each keypad button passes the current value and whether the payments grid is shown, and
    // writes the returned text back into the value field.
    const auto tecla = [this](QPushButton* b, const std::function<QString(const QString&, bool)>& accion) {
        connect(b, &QPushButton::clicked, this, [this, accion] {
            TabTeclado->EValor->setText(accion(TabTeclado->EValor->text(), PRejillas->currentWidget() == TabPagos));
        });
    };
    tecla(TabTeclado->BNuevo, [this](const QString& v, bool p) { return BNuevoClick(v, p); });
    tecla(TabTeclado->BUnidades, [this](const QString& v, bool p) { return BUnidadesClick(v, p); });
    tecla(TabTeclado->BPrecio, [this](const QString& v, bool p) { return BPrecioClick(v, p); });
    tecla(TabTeclado->BVarios, [this](const QString& v, bool p) { return BMultiplicaClick(v, p); });
    // The text button does not use the payments flag.
    tecla(TabTeclado->BTexto, [this](const QString& v, bool) { return BTextoClick(v); });
    connect(SPTicketResta, &QToolButton::clicked, this, [this] { PreparaTicketResta(); });
    connect(SPMesas, &QToolButton::clicked, this, [this] { SPMesasClick(); });
}
