// The masters hub's edit operations: each opens the card of the current row of its list, with the
// presets the card needs, and reloads the list where the card may have changed it. A list whose
// needed code is empty ends the operation silently.
#include <QDialog>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/masters/AjustesFicha.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTASComun.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ServicioConsultas.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

using namespace consultas;
namespace af = AjustesFicha;

namespace {

// Class name of the articles card, shared by the six article edits below (EditaArticulo,
// EditaFotografiaArticulo, EditaIdiomasArticulo, EditaPartida, EditaEpigrafe, EditaProducto).
const QString kTHARTICULOS = QStringLiteral("THARTICULOS");

// True only when the answer is Ok or Si; Cancel, or any other answer, gives false.
bool Confirma(const QString& texto) {
    const core::Respuesta r = core::mensaje(core::TipoMensaje::Confirmacion, texto, core::Botones::OkCancel);
    return r == core::Respuesta::Ok || r == core::Respuesta::Si;
}

// The article's stock row rebuilt for the working period before its card shows it.
void StockArticulo(const QString& codigo) {
    RehaceStockArticulo(DMFactu().DataFactu, codigo, TAp().Periodo);
}

// The pictures' dataset left without a statement, so that the card loads the article's own.
void GraficosVacios() {
    // Closed before the statement is cleared, so none of an earlier article's picture rows stay
    // open on the shared dataset.
    TIBDataGet& g = DMFactu().FGraficos;
    g.close();
    g.selectSql.clear();
}

// The customer of the current row as the lists of a customer hand it on.
qint32 ClienteFila() { return FuncionesTexto::TextoToEntero(TextoFila(DMFactu().FCuentas, "Codigo")); }
// Reads the same current FCuentas row as ClienteFila. The card set-ups call it, so it gives the
// row that is current when the card is built.
QString DenominacionCliente() { return TextoFila(DMFactu().FCuentas, "Denominacion"); }

// A laboratory card on the current row of its view, put into edit; the code fields disabled.
int EditaLaboratorio(THCONSULTAS& h, TIBDataGet& vista, const QString& clase, const QString& titulo,
                     const QStringList& deshabilitados, const std::function<void(QDialog&)>& antes = {}) {
    // -1 for an empty view; callers reload their list only on a result of 0 or more, so an empty
    // view also skips the reload. Otherwise the result is whatever AbreSobre returns.
    if (!HayFila(vista)) return -1;
    // The caller's extra step runs first, before the title, edit mode and disabled fields are
    // applied to the card.
    return AbreSobre(h, vista, clase, [&](QDialog& f) {
        if (antes) antes(f);
        f.setWindowTitle(Titulo(titulo));
        // The view's current row goes into edit before the code fields are disabled.
        vista.Modifica();
        for (const QString& c : deshabilitados) af::Habilita(f, c, false);
    });
}

}  // namespace

// Runs directly rather than through EjecutaComando, unlike EditaProveedor. Nothing is reloaded
// afterwards.
void THCONSULTAS::EditaCliente() {
    TIBDataGet& c = DMFactu().FCuentas;
    // An empty account code ends the operation before the card is built.
    if (TextoFila(c, "CodigoCuentas").isEmpty()) return;
    AbreSobre(*this, c, QStringLiteral("THCLIENTES"), [&](QDialog& f) {
        f.setWindowTitle(Titulo(QStringLiteral("Mantenimiento Clientes ")));
        c.Modifica();
        af::Habilita(f, QStringLiteral("ECodigo"), false);
        af::Habilita(f, QStringLiteral("ECodigoContable"), false);
        af::Invoca(f, "MuestraMesVacaciones");
        af::Invoca(f, "MuestraFormatos");
        // The auto-sale mode also locks ACodigo, on top of the two code fields already disabled
        // above.
        if (AutoVentaActiva()) {
            af::Invoca(f, "ModoAutoVenta");
            af::Habilita(f, QStringLiteral("ACodigo"), false);
        }
        // ECodigo is disabled after the hairdressing mode is invoked, so it ends up off in this
        // mode whatever that invoke sets.
        if (Peluqueria()) {
            af::Invoca(f, "ModoPeluqueria");
            af::Habilita(f, QStringLiteral("ECodigo"), false);
        }
    });
}

void THCONSULTAS::EditaProveedor() {
    // The same card and guards as EditaCliente, but run as a named masters command and without the
    // mode-specific invokes.
    shell::EjecutaComando(lcMaestros, "EditaProveedor", [this] {
        TIBDataGet& c = DMFactu().FCuentas;
        if (TextoFila(c, "CodigoCuentas").isEmpty()) return;
        AbreSobre(*this, c, QStringLiteral("THPROVEEDORES"), [&](QDialog& f) {
            f.setWindowTitle(Titulo(QStringLiteral("Mantenimiento Proveedores ")));
            c.Modifica();
            af::Habilita(f, QStringLiteral("ECodigo"), false);
            af::Habilita(f, QStringLiteral("ECodigoContable"), false);
        });
    });
}

void THCONSULTAS::EditaArticulo() {
    TIBDataGet& a = DMFactu().FArticulos;
    const QString codigo = TextoFila(a, "CodigoArticulos");
    if (codigo.isEmpty()) return;
    // Runs before the card is built, so the card reads this period's stock.
    StockArticulo(codigo);
    const int r = AbreSobre(*this, a, kTHARTICULOS, [&](QDialog& f) {
        f.setWindowTitle(Titulo(QStringLiteral("Mantenimiento Articulos ")));
        a.Modifica();
        af::Habilita(f, QStringLiteral("ECodigo"), false);
        // Touch layout: the height is set to 450 and the touch tab is shown. The usual panel and
        // page control are hidden. The pictures are cleared before CargaFotografia, so it loads
        // this article's picture rather than a previous one.
        if (Tactil()) {
            af::Habilita(f, QStringLiteral("TCodigo"), false);
            f.resize(f.width(), 450);
            af::MuestraPagina(f, QStringLiteral("TabArticulosTactil"));
            af::Oculta(f, QStringLiteral("PanelArticulos"));
            af::Oculta(f, QStringLiteral("MCArticulos"));
            GraficosVacios();
            af::Invoca(f, "CargaFotografia");
            if (Peluqueria()) af::Invoca(f, "OcultaCamposHosteleria");
        } else if (Peluqueria()) {
            af::MuestraPagina(f, DMFactu().TipoArticuloServicio == 1 ? QStringLiteral("TStock")
                                                                     : QStringLiteral("TGenerales"));
        }
    });
    // The articles list is reloaded only when AbreSobre returns 0 or more.
    if (r >= 0) CargaArticulos();
}

// Uses AbreFicha instead of AbreSobre and never calls Modifica, so the article row is not put into
// edit.
void THCONSULTAS::EditaFotografiaArticulo() {
    TIBDataGet& a = DMFactu().FArticulos;
    if (TextoFila(a, "CodigoArticulos").isEmpty()) return;
    // The operation ends quietly if the articles card is not registered.
    if (!RegistroFormularios::instancia().Disponible(kTHARTICULOS)) return;
    GraficosVacios();
    // The picture only: the row stays as it is.
    AbreFicha(kTHARTICULOS, [&](QDialog& f) {
        f.setWindowTitle(Titulo(QStringLiteral("Mantenimiento Articulos Fotografía")));
        // The four identifying fields are locked, so only the picture can change.
        for (const char* c : {"ECodigo", "EDenominacion", "EBarras", "EReferencia"})
            af::Habilita(f, QString::fromLatin1(c), false);
        // MCArticulos is left with the single Fotografía item, so no other section can be reached.
        af::ItemUnico(f, QStringLiteral("MCArticulos"), QStringLiteral("Fotografía"));
        af::MuestraPagina(f, QStringLiteral("TFotografia"));
        af::Invoca(f, "CargaFotografia");
    });
    // Reloaded on every run, because AbreFicha gives back no result to test.
    CargaArticulos();
}

void THCONSULTAS::EditaIdiomasArticulo() {
    TIBDataGet& a = DMFactu().FArticulos;
    if (TextoFila(a, "CodigoArticulos").isEmpty()) return;
    // Unlike the other article edits, this one has no registration check and does not clear the
    // pictures.
    const int r = AbreSobre(*this, a, kTHARTICULOS, [&](QDialog& f) {
        // The row goes into edit before the card is titled and restricted.
        a.Modifica();
        f.setWindowTitle(Titulo(QStringLiteral("Mantenimiento Articulos Idiomas")));
        for (const char* c : {"ECodigo", "EDenominacion", "EBarras", "EReferencia"})
            af::Habilita(f, QString::fromLatin1(c), false);
        af::ItemUnico(f, QStringLiteral("MCArticulos"), QStringLiteral("Idioma"));
        af::MuestraPagina(f, QStringLiteral("TabIdiomas"));
        af::Enfoca(f, QStringLiteral("EDenIngles"));
    });
    if (r >= 0) CargaArticulos();
}

void THCONSULTAS::EditaPartida() {
    TIBDataGet& a = DMFactu().FArticulos;
    if (TextoFila(a, "CodigoArticulos").isEmpty()) return;
    if (!RegistroFormularios::instancia().Disponible(kTHARTICULOS)) return;
    GraficosVacios();
    // The batches are loaded before Modifica puts the row into edit. Focus then goes to
    // EDenominacion.
    const int r = AbreSobre(*this, a, kTHARTICULOS, [&](QDialog& f) {
        f.setWindowTitle(Titulo(QStringLiteral("Mantenimiento Articulos Partidas")));
        af::Habilita(f, QStringLiteral("ECodigo"), false);
        af::ItemUnico(f, QStringLiteral("MCArticulos"), QStringLiteral("Partidas"));
        af::MuestraPagina(f, QStringLiteral("TabPartidas"));
        af::Invoca(f, "CargaPartidas");
        a.Modifica();
        af::Enfoca(f, QStringLiteral("EDenominacion"));
    });
    if (r >= 0) CargaArticulos();
}

void THCONSULTAS::EditaEpigrafe() {
    TIBDataGet& a = DMFactu().FArticulos;
    if (TextoFila(a, "CodigoArticulos").isEmpty()) return;
    if (!RegistroFormularios::instancia().Disponible(kTHARTICULOS)) return;
    GraficosVacios();
    // The same steps as EditaPartida, with the Epígrafe item and the TFin page. Nothing is loaded
    // before the row goes into edit.
    const int r = AbreSobre(*this, a, kTHARTICULOS, [&](QDialog& f) {
        f.setWindowTitle(Titulo(QStringLiteral("Mantenimiento Articulos Epígrafes")));
        af::Habilita(f, QStringLiteral("ECodigo"), false);
        af::ItemUnico(f, QStringLiteral("MCArticulos"), QStringLiteral("Epígrafe"));
        af::MuestraPagina(f, QStringLiteral("TFin"));
        a.Modifica();
        af::Enfoca(f, QStringLiteral("EDenominacion"));
    });
    if (r >= 0) CargaArticulos();
}

void THCONSULTAS::EditaProducto() {
    shell::EjecutaComando(lcMaestros, "EditaProducto", [this] {
        TIBDataGet& a = DMFactu().FArticulos;
        TDMFactu& df = DMFactu();
        const QString codigo = TextoFila(a, "CodigoArticulos");
        // The question is asked before the code is checked, so it appears even on an empty list.
        // Ok opens the bills of materials only when TipoConsulta is 29 or 76; any other type ends
        // the operation. Cancel falls through to the product card.
        if (Confirma(QStringLiteral("Pantalla Escandallos ..."))) {
            // The product's bill of materials.
            if (df.TipoConsulta != 29 && df.TipoConsulta != 76) return;
            AbreEscandallos();
            return;
        }
        if (codigo.isEmpty()) return;
        const int r = AbreSobre(*this, a, kTHARTICULOS, [&](QDialog& f) {
            f.setWindowTitle(Titulo(QStringLiteral("Mantenimiento Articulos ")));
            a.Modifica();
            af::Habilita(f, QStringLiteral("ECodigo"), false);
            // The product card hides CTipoPro.
            af::Oculta(f, QStringLiteral("CTipoPro"));
            // With ceramic moulds, a product whose TipoProductoMolde is not 3 opens on the general
            // page, with the first item chosen.
            if (MoldesCeramicos() && df.TipoProductoMolde != 3) {
                af::MuestraPagina(f, QStringLiteral("TGenerales"));
                af::EligePrimero(f, QStringLiteral("MCArticulos"));
            }
        });
        if (r >= 0) CargaArticulos();
    });
}

void THCONSULTAS::EditaAzulejo() {
    // The code comes from the tiles view, not from FArticulos.
    const QString codigo = TextoFila(DMVistas().VAzulejo, "CodigoArticulos");
    if (codigo.isEmpty()) return;
    if (!RegistroFormularios::instancia().Disponible(QStringLiteral("THAZULEJO"))) return;
    StockArticulo(codigo);
    TIBDataGet& a = DMFactu().FArticulos;
    // FArticulos is reopened on a statement for this single article. An empty result means there
    // is no card to open.
    Reabre(a, SentenciaArticulo(codigo));
    if (!HayFila(a)) return;
    // The tiles list is not reloaded: the shared articles keep the single row until a reload.
    AbreSobre(*this, a, QStringLiteral("THAZULEJO"), [&](QDialog& f) {
        f.setWindowTitle(Titulo(QStringLiteral("Mantenimiento Azulejo ")));
        a.Modifica();
        af::Habilita(f, QStringLiteral("ECodigo"), false);
    });
}

void THCONSULTAS::EditaPeriodicos() {
    shell::EjecutaComando(lcMaestros, "EditaPeriodicos", [this] {
        // Only type 18 lists open this card.
        if (DMFactu().TipoConsulta != 18) return;
        // The customer code is stored before the card is made, so the card can read it.
        DMFactu().ClientePeriodicos = ClienteFila();
        AbreFicha(QStringLiteral("THPERIODICOS"), [](QDialog& f) {
            f.setWindowTitle(QStringLiteral("Mantenimiento Conceptos Facturación Periodica ..."));
            af::PonTexto(f, QStringLiteral("ECliente"), DenominacionCliente());
            af::Enfoca(f, QStringLiteral("BPeriodicos"));
        });
    });
}

void THCONSULTAS::EditaPreciosMensajeria() {
    shell::EjecutaComando(lcMaestros, "EditaPreciosMensajeria", [this] {
        // Only type 12 lists open this card, with the customer stored in ClienteMensajeria first.
        if (DMFactu().TipoConsulta != 12) return;
        DMFactu().ClienteMensajeria = ClienteFila();
        AbreFicha(QStringLiteral("THPRECIOSMENSAJERIA"), [](QDialog& f) {
            f.setWindowTitle(QStringLiteral("Mantenimiento Precios Mensajeria ..."));
            af::PonTexto(f, QStringLiteral("ECliente"), DenominacionCliente());
            af::Enfoca(f, QStringLiteral("BNacional"));
        });
    });
}

void THCONSULTAS::EditaPreciosEspeciales() {
    shell::EjecutaComando(lcMaestros, "EditaPreciosEspeciales", [this] {
        const quint8 tipo = DMFactu().TipoConsulta;
        // Types 17 and 56 open this card; any other type ends the operation.
        if (tipo != 17 && tipo != 56) return;
        DMFactu().ClientePreciosEspeciales = ClienteFila();
        const QString rejilla = QStringLiteral("BPreciosEspeciales");
        AbreFicha(QStringLiteral("THPRECIOSESPECIALES"), [&](QDialog& f) {
            // The aggregates option is read each time a card is built. When it is on, column 1 of
            // the grid is titled Obra.
            const bool aridos = Si(OpVentas().AridosCV);
            if (aridos) {
                af::TituloColumna(f, rejilla, 1, QStringLiteral("Obra"));
                // Type 17 uses ModoAridosGranel 0 and hides the route and vehicle columns. When
                // the row's account equals CtaTpvCV, Porte and Referencia are hidden as well. Type
                // 56 uses mode 1 and keeps all columns.
                if (tipo == 17) {
                    af::Propiedad(f, "ModoAridosGranel", 0);
                    af::OcultaColumna(f, rejilla, QStringLiteral("Trayecto"));
                    af::OcultaColumna(f, rejilla, QStringLiteral("TipoVehiculo"));
                    if (TextoFila(DMFactu().FCuentas, "CodigoCuentas") == OpVentas().CtaTpvCV.texto()) {
                        af::OcultaColumna(f, rejilla, QStringLiteral("Porte"));
                        af::OcultaColumna(f, rejilla, QStringLiteral("Referencia"));
                    }
                } else {
                    af::Propiedad(f, "ModoAridosGranel", 1);
                }
            }
            // ReferenciaClienteCV equal to "No" hides Referencia whether or not the aggregates
            // option is on.
            if (OpVentas().ReferenciaClienteCV == QLatin1String("No"))
                af::OcultaColumna(f, rejilla, QStringLiteral("Referencia"));
            // Without the aggregates option, the three aggregates columns are always hidden.
            if (!aridos)
                for (const char* c : {"Trayecto", "TipoVehiculo", "Porte"})
                    af::OcultaColumna(f, rejilla, QString::fromLatin1(c));
            f.setWindowTitle(QStringLiteral("Mantenimiento Precios Especiales ..."));
            af::PonTexto(f, QStringLiteral("ECliente"), DenominacionCliente());
            af::Propiedad(f, "OrdenReferencia", 1);
            af::Enfoca(f, rejilla);
            // Row selection is turned on after the grid takes focus.
            af::SeleccionFila(f, rejilla);
        });
    });
}

void THCONSULTAS::EditaReferenciasCliente() {
    shell::EjecutaComando(lcMaestros, "EditaReferenciasCliente", [this] {
        // Only type 19 lists open this card.
        if (DMFactu().TipoConsulta != 19) return;
        // Only customers' ledgers keep references.
        if (!TextoFila(DMFactu().FCuentas, "CodigoCuentas").startsWith(QLatin1String("43"))) {
            FuncionesTexto::MensajeAviso(QStringLiteral("Opcion NO CORRESPONDE ..."));
            if (BClientes) BClientes->setFocus(Qt::OtherFocusReason);
            return;
        }
        DMFactu().ClienteReferencias = ClienteFila();
        AbreFicha(QStringLiteral("THREFERENCIASCLIENTES"), [](QDialog& f) {
            f.setWindowTitle(QStringLiteral("Mantenimiento Referencias Terceros ..."));
            // The card's Cliente property gets the code stored just above.
            af::Propiedad(f, "Cliente", DMFactu().ClienteReferencias);
            af::PonTexto(f, QStringLiteral("ECliente"), DenominacionCliente());
            af::Enfoca(f, QStringLiteral("BReferenciasClientes"));
        });
    });
}

void THCONSULTAS::EditaMultiCodigos() {
    shell::EjecutaComando(lcMaestros, "EditaMultiCodigos", [this] {
        // Only type 45 lists open this card.
        if (DMFactu().TipoConsulta != 45) return;
        const TIBDataGet& a = DMFactu().FArticulos;
        // The article code is stored before the card is made, so the card can read it. The
        // denomination shown is read from the same current FArticulos row.
        DMFactu().ArticuloMultiCodigos = TextoFila(a, "CodigoArticulos");
        AbreFicha(QStringLiteral("THMULTICODIGOS"), [&a](QDialog& f) {
            f.setWindowTitle(QStringLiteral("Mantenimiento Multi Códigos ..."));
            af::PonTexto(f, QStringLiteral("EArticulo"), TextoFila(a, "Denominacion"));
            af::Enfoca(f, QStringLiteral("BMultiCodigos"));
        });
    });
}

void THCONSULTAS::EditaPaciente() {
    TDMKestrima& k = DMKestrima();
    // This check, made before the clinic is read, means an empty view reads no clinic.
    // EditaLaboratorio repeats the check before it opens the card.
    if (!HayFila(k.VPaciente)) return;
    // The patient's own Clinica column picks the clinic. The patients list is not reloaded
    // afterwards.
    k.LeeClinica(TextoFila(k.VPaciente, "Clinica"));
    EditaLaboratorio(*this, k.VPaciente, QStringLiteral("THPACIENTES"), QStringLiteral("Mantenimiento Pacientes "),
                     {QStringLiteral("ECodigo"), QStringLiteral("ECodigoCuentas")});
}

void THCONSULTAS::EditaClinica() {
    // On the collections page the line grid edits its current line.
    if (PaginaClinicas(*this) == QLatin1String("TBCobros")) {
        // If the BCobros grid is missing, nothing happens.
        if (auto* g = findChild<TIBGridGet*>(QStringLiteral("BCobros"))) g->EditaLinea();
        return;
    }
    // Any page other than collections or clinics ends the operation.
    if (PaginaClinicas(*this) != QLatin1String("TBClinicas")) return;
    TDMKestrima& k = DMKestrima();
    if (!HayFila(k.VClinica)) return;
    // The clinic is read by its code before the card opens. CargaClinicas runs only when the card
    // returns 0 or more.
    k.LeeClinica(TextoFila(k.VClinica, "CodigoClinica"));
    if (EditaLaboratorio(*this, k.VClinica, QStringLiteral("THCLINICAS"), QStringLiteral("Mantenimiento Clinicas "),
                         {QStringLiteral("ECodigo"), QStringLiteral("ECodigoCuentas")}) >= 0)
        CargaClinicas();
}

// There is no check for a row here. EditaLaboratorio returns -1 on an empty view before the set-up
// runs, so LeeClinica is never called on an empty view.
void THCONSULTAS::EditaDoctor() {
    TDMKestrima& k = DMKestrima();
    // The card is made before the doctor's clinic is read: it may read the current clinic itself.
    EditaLaboratorio(*this, k.VDoctor, QStringLiteral("THDOCTORES"), QStringLiteral("Mantenimiento Doctores "),
                     {QStringLiteral("ECodigo"), QStringLiteral("ECodigoCuentas")},
                     [&k](QDialog&) { k.LeeClinica(TextoFila(k.VDoctor, "Clinica")); });
}

void THCONSULTAS::EditaMaterial() {
    // CargaMateriales(false) runs only on a result of 0 or more.
    if (EditaLaboratorio(*this, DMKestrima().VMaterial, QStringLiteral("THMATERIALES"),
                         QStringLiteral("Mantenimiento Materiales "), {QStringLiteral("ECodigo")}) >= 0)
        CargaMateriales(false);
}

// CargaTerapeutica is invoked before the title and edit mode are applied. Products are reloaded
// only on a result of 0 or more.
void THCONSULTAS::EditaProductoLaboratorio() {
    if (EditaLaboratorio(*this, DMKestrima().VProducto, QStringLiteral("THPRODUCTOS"),
                         QStringLiteral("Mantenimiento Productos "), {QStringLiteral("ECodigo")},
                         [](QDialog& f) { af::Invoca(f, "CargaTerapeutica"); }) >= 0)
        CargaProductos(false);
}
