// The masters hub's article tools: the code change of an article or a patient, a new family for
// the marked articles, a generated EAN-13 bar code, the valuation change, the rebuild of an
// article's stock row, the article card on its pieces stock or its family tree, the picture, the
// bill-of-materials card and the visibility of a material in the bills of materials.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/masters/AjustesFicha.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTASComun.h"
#include "ClienteServidor/Facturacion/negocio/maestros/HerramientasArticulos.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

using namespace consultas;
namespace af = AjustesFicha;

namespace {

const QString kTHARTICULOS = QStringLiteral("THARTICULOS");
const QString kTHVARIOSFACTURACION = QStringLiteral("THVARIOSFACTURACION");

// True only for an Ok or Si answer; Cancel or any other answer counts as no, so callers stop
// without changing anything.
bool Confirma(const QString& texto) {
    const core::Respuesta r = core::mensaje(core::TipoMensaje::Confirmacion, texto, core::Botones::OkCancel);
    return r == core::Respuesta::Ok || r == core::Respuesta::Si;
}

// Returns the typed text when the box is accepted and an empty string when it is cancelled, so the
// caller treats a cancel like a blank answer.
QString PreguntaFamilia(QWidget* padre) {
    bool ok = false;
    const QString t = QInputDialog::getText(padre, QStringLiteral("Nueva Familia"), QStringLiteral("Nueva Familia"),
                                            QLineEdit::Normal, QString(), &ok);
    return ok ? t : QString();
}

// The second item of an opener's option combo (a menu combo's list counts as its combo).
void EligeSegundo(QWidget& f, const QString& nombre) {
    // When the named child is a TIBMenuCombo, it is loaded first so that its list has items, and
    // that list is used. When the child is missing or is not a combo, c stays null and nothing is
    // chosen. A combo with fewer than two items is also left as it is.
    QWidget* w = af::Hijo(f, nombre);
    QComboBox* c = qobject_cast<QComboBox*>(w);
    if (auto* m = qobject_cast<TIBMenuCombo*>(w)) {
        m->Loaded();
        c = m->Lista();
    }
    if (c && c->count() > 1) c->setCurrentIndex(1);
}

// The pictures' dataset left without a statement, so that the card loads the article's own.
void GraficosVacios() {
    TIBDataGet& g = DMFactu().FGraficos;
    g.close();
    g.selectSql.clear();
}

}  // namespace

// Registers each tool through Herramienta and then takes the hub's last action as that tool's
// action. The shortcut therefore depends on Herramienta having just appended its action to the end
// of actions().
void THCONSULTAS::ConectaHerramientasArticulos() {
    // The shortcuts work while the focus is anywhere in the hub, not in other windows of the area.
    const auto accion = [this](const QString& caption, const char* atajo, std::function<void()> m) {
        Herramienta(caption, std::move(m));
        // A tool given nullptr as its shortcut is only registered.
        if (!atajo) return;
        QAction* a = actions().constLast();
        a->setShortcut(QKeySequence(QString::fromLatin1(atajo)));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    };
    accion(QStringLiteral("CambiaCodigos"), "Ctrl+R", [this] { SPCambioCodigosClick(); });
    accion(QStringLiteral("Cambio Familia"), "Ctrl+X", [this] { CambioFamiliaExecute(); });
    accion(QStringLiteral("Genera EAN13"), "Ctrl+E", [this] { GeneraEan13Execute(); });
    accion(QStringLiteral("Cambio Valoración"), nullptr, [this] { CambioValoracionExecute(); });
    accion(QStringLiteral("Recalcular Stock Unitario"), nullptr, [this] { RecalcularStockUnitarioExecute(); });
    accion(QStringLiteral("Articulos Stock Piezas"), "Ctrl+S", [this] { ArticulosStockPiezasExecute(); });
    accion(QStringLiteral("Pone Visible Material Escandallos"), nullptr,
           [this] { PoneVisibleMaterialEscandallosExecute(); });
    accion(QStringLiteral("Pone InVisible Material Escandallos"), nullptr,
           [this] { PoneInVisibleMaterialEscandallosExecute(); });

    // The tool buttons run their handlers as user commands under lcMaestros, each with its own
    // command name.
    connect(SPCambioCodigos, &QToolButton::clicked, this, [this] {
        shell::EjecutaComando(lcMaestros, "Cambio Códigos Articulos", [this] { SPCambioCodigosClick(); });
    });
    connect(SBArbol, &QToolButton::clicked, this,
            [this] { shell::EjecutaComando(lcMaestros, "Arbol", [this] { SBArbolClick(); }); });
    connect(SPFoto, &QToolButton::clicked, this,
            [this] { shell::EjecutaComando(lcMaestros, "Fotografía", [this] { SPFotoClick(); }); });
}

// ---------------------------------------------------------------------------------------------
// Code change

void THCONSULTAS::SPCambioCodigosClick() {
    TDMFactu& f = DMFactu();
    // The articles page changes the current article's code and the patients page changes the
    // current patient's code. Any other page does nothing.
    if (EsPaginaActiva(TBArticulos)) {
        const QString articulo = TextoFila(f.FArticulos, QStringLiteral("CodigoArticulos"));
        // With no current article (empty code), no card opens.
        if (articulo.isEmpty()) return;
        // The card opens on its article-change page with the second option chosen and the source
        // article filled in. CodigoBusqueda is set while the card is being prepared, before it
        // runs.
        const int r = AbreFicha(kTHVARIOSFACTURACION, [&](QDialog& d) {
            af::MuestraPagina(d, QStringLiteral("TabCambioArticulos"));
            EligeSegundo(d, QStringLiteral("MCVariosFacturacion"));
            af::PonTexto(d, QStringLiteral("EArticuloOrigen"), articulo);
            f.CodigoBusqueda = articulo;
        });
        // The change leaves the new code in CodigoBusqueda: the list starts there.
        if (r >= 0) CargaArticulos();
        return;
    }
    if (!EsPaginaActiva(TPacientes)) return;
    TDMKestrima& k = DMKestrima();
    if (!HayFila(k.VPaciente)) return;
    // Fills in the source clinic and patient from the current row, and puts the patient's account
    // in CuentaBusqueda for the card.
    const int r = AbreFicha(QStringLiteral("THVARIOSPROTESIS"), [&](QDialog& d) {
        af::MuestraPagina(d, QStringLiteral("TabCambioPacientes"));
        EligeSegundo(d, QStringLiteral("MCVariosProtesis"));
        af::PonTexto(d, QStringLiteral("EClinicaOrigen"), TextoFila(k.VPaciente, QStringLiteral("Clinica")));
        af::PonTexto(d, QStringLiteral("EPacienteOrigen"), TextoFila(k.VPaciente, QStringLiteral("CodigoPaciente")));
        f.CuentaBusqueda = TextoFila(k.VPaciente, QStringLiteral("CodigoCuentas"));
    });
    // A negative result means the form is absent or is not a dialog. Any other result, including a
    // cancel, goes on to reload the list.
    if (r < 0) return;
    // The patient code is read from the row that is current after the card closes, and the list is
    // reloaded with it.
    k.PacienteActual.Codigo = TextoFila(k.VPaciente, QStringLiteral("CodigoPaciente"));
    CargaPacientes();
}

// ---------------------------------------------------------------------------------------------
// Family, bar code, valuation and stock

void THCONSULTAS::CambioFamiliaExecute() {
    TIBDataGet& a = DMFactu().FArticulos;
    // Runs only when at least two rows are marked and there is a current row. A single marked row
    // or none does nothing.
    const QList<int> marcas = BArticulos->SelectedRows();
    if (marcas.size() < 2 || !HayFila(a)) return;
    const QString familia = PideFamilia ? PideFamilia() : PreguntaFamilia(this);
    // A blank or whitespace-only answer, or a cancelled box, ends the tool.
    if (familia.trimmed().isEmpty()) return;
    QStringList articulos;
    // The current bookmark is saved, each marked row is visited to collect its code, and the
    // cursor is then put back. The dataset is closed and reopened after the change so the grid
    // shows the new families.
    const int actual = a.bookmark();
    for (int m : marcas) {
        a.gotoBookmark(m);
        articulos << TextoFila(a, QStringLiteral("CodigoArticulos"));
    }
    a.gotoBookmark(actual);
    HerramientasArticulos::CambiaFamilia(DMFactu().DataFactu, articulos, familia);
    a.close();
    a.Abre();
}

void THCONSULTAS::GeneraEan13Execute() {
    // Works only on the articles page and with a current article.
    if (!EsPaginaActiva(TBArticulos)) return;
    TDMFactu& f = DMFactu();
    const QString articulo = TextoFila(f.FArticulos, QStringLiteral("CodigoArticulos"));
    if (articulo.isEmpty()) return;
    // The code is generated before the question and shown in it. Declining saves nothing and does
    // not reload the list.
    const QString codigo = HerramientasArticulos::CodigoEan13();
    if (!Confirma(QStringLiteral("Esta Ud. Seguro de Generar Codigo de Barras EAN13 ") + codigo)) return;
    // The list reopens at the article that received the bar code.
    f.CodigoBusqueda = articulo;
    HerramientasArticulos::GrabaBarras(f.DataFactu, articulo, codigo);
    CargaArticulos();
}

void THCONSULTAS::CambioValoracionExecute() {
    const bool azulejos = EsPaginaActiva(TAzulejo);
    if (!azulejos && !EsPaginaActiva(TBArticulos)) return;
    // The list is chosen by page: VAzulejo on the tiles page, FArticulos on the articles page. The
    // cast gives both branches of the conditional the common type fb::DataSet.
    const fb::DataSet& lista = azulejos ? static_cast<const fb::DataSet&>(DMVistas().VAzulejo) : DMFactu().FArticulos;
    const QString articulo = TextoFila(lista, QStringLiteral("CodigoArticulos"));
    if (articulo.isEmpty()) return;
    // The card's result is ignored and the list is not reloaded. Focus moves on to the next child
    // afterwards.
    AbreFicha(kTHVARIOSFACTURACION, [&](QDialog& d) {
        DMFactu().CodigoBusqueda = articulo;
        af::Invoca(d, "PreparaCambioValoracion");
    });
    focusNextChild();
}

void THCONSULTAS::RecalcularStockUnitarioExecute() {
    const QString etiqueta = Etiqueta->text();
    // The list is chosen by the navigator label, not by the page. "Articulos" must match exactly,
    // while "Azulejos" is compared after trimming, so " Azulejos " takes the tiles path. Any other
    // label returns without moving the focus.
    const bool articulos = etiqueta == QLatin1String("Articulos");
    if (!articulos && etiqueta.trimmed() != QLatin1String("Azulejos")) return;
    TIBGridGet* rejilla = articulos ? BArticulos : BAzulejo;
    const fb::DataSet& lista = articulos ? static_cast<const fb::DataSet&>(DMFactu().FArticulos) : DMVistas().VAzulejo;
    const QString articulo = TextoFila(lista, QStringLiteral("CodigoArticulos"));
    // The stock is rebuilt for the period TAp().Periodo only after the user confirms. The list
    // then reloads starting at that article.
    if (!articulo.isEmpty() && Confirma(QStringLiteral("Esta Ud. Seguro de Recuperar Stock de ") + articulo)) {
        HerramientasArticulos::RecalculaStock(DMFactu().DataFactu, articulo, TAp().Periodo);
        FuncionesTexto::MensajeAviso(QStringLiteral("Operación Realizada Satisfactoriamente ..."));
        DMFactu().CodigoBusqueda = articulo;
        if (articulos)
            CargaArticulos();
        else
            CargaAzulejos();
    }
    // The grid gets the focus back even when there was no article or the question was declined.
    rejilla->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// The article card

void THCONSULTAS::ArticulosStockPiezasExecute() {
    TIBDataGet& a = DMFactu().FArticulos;
    // With no current article, nothing opens.
    if (TextoFila(a, QStringLiteral("CodigoArticulos")).isEmpty()) return;
    AbreSobre(*this, a, kTHARTICULOS, [&](QDialog& f) {
        f.setWindowTitle(Titulo(QStringLiteral("Mantenimiento Articulos ")));
        // The article row is put into edit mode and the code field is disabled, so the card edits
        // the article without being able to change its code.
        a.Modifica();
        af::Habilita(f, QStringLiteral("ECodigo"), false);
        af::Invoca(f, "MuestraStockPiezas");
    });
}

void THCONSULTAS::SBArbolClick() {
    // Opens without needing a current row. The card is set 450 high and shows the map page with
    // the article panel and menu hidden. The pictures' dataset is emptied just before
    // CargaFotografia runs.
    const int r = AbreFicha(kTHARTICULOS, [](QDialog& f) {
        f.setWindowTitle(Titulo(QStringLiteral("Mantenimiento Articulos ")));
        f.resize(f.width(), 450);
        af::MuestraPagina(f, QStringLiteral("TabMapa"));
        af::Invoca(f, "CargaMapa");
        af::Oculta(f, QStringLiteral("PanelArticulos"));
        af::Oculta(f, QStringLiteral("MCArticulos"));
        GraficosVacios();
        af::Invoca(f, "CargaFotografia");
        af::Propiedad(f, "Tag", 1);
    });
    // The articles list reloads whenever the card was opened, whatever its result.
    if (r >= 0) CargaArticulos();
}

void THCONSULTAS::SPFotoClick() {
    // The picture is available only from the articles page; any other page only shows a notice.
    if (EsPaginaActiva(TBArticulos))
        EditaFotografiaArticulo();
    else
        FuncionesTexto::MensajeAviso(QStringLiteral("Opción no Disponible ..."));
}

void THCONSULTAS::AbreEscandallos() {
    shell::EjecutaComando(lcMaestros, "AbreEscandallos", [this] {
        TDMFactu& f = DMFactu();
        // Runs only for list kinds 29, 76 and 89; any other kind does nothing.
        if (f.TipoConsulta != 29 && f.TipoConsulta != 76 && f.TipoConsulta != 89) return;
        const TIBDataGet& a = f.FArticulos;
        const int r = AbreFicha(QStringLiteral("THESCANDALLOS"), [&](QDialog& d) {
            d.setWindowTitle(QStringLiteral("Mantenimiento Escandallos ..."));
            af::PonTexto(d, QStringLiteral("EProducto"), TextoFila(a, QStringLiteral("Denominacion")));
            // ProductoEscandallo is set while the card is prepared. After the card closes, its
            // value becomes CodigoBusqueda so the articles list restarts there.
            f.ProductoEscandallo = TextoFila(a, QStringLiteral("CodigoArticulos"));
            af::Enfoca(d, QStringLiteral("BEscandallos"));
        });
        if (r < 0) return;
        f.CodigoBusqueda = QString(f.ProductoEscandallo);
        CargaArticulos();
    });
}

void THCONSULTAS::PoneVisibleMaterialEscandallosExecute() {
    // Marks the material as visible ("Si") in the bills of materials, then returns the focus to
    // the materials grid.
    CambiaVisibleMaterial(QStringLiteral("Si"));
    BMaterial->setFocus(Qt::OtherFocusReason);
}

void THCONSULTAS::PoneInVisibleMaterialEscandallosExecute() {
    // Marks the material as not visible ("No") in the bills of materials, then returns the focus
    // to the materials grid.
    CambiaVisibleMaterial(QStringLiteral("No"));
    BMaterial->setFocus(Qt::OtherFocusReason);
}
