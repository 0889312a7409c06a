// Edit and insert of the tables hub: each kind opens its own card modally on the current row (in
// edit) or on a new row of the page's dataset, with its caption, its code control disabled or
// enabled, and the page's data source muted where the card moves the dataset.
#include <QComboBox>
#include <QDialog>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/masters/AjustesFicha.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTASComun.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/ComandosTablas.h"
#include "ClienteServidor/Facturacion/tables/ComandosTablasComun.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/ControlesComunesCombo.h"

namespace af = AjustesFicha;
using namespace comandostablas;
using consultas::HayFila;
using consultas::TextoFila;

namespace {

// One kind's card in edit: the code column read first (none: no test), the message when it is
// empty, the card, its caption (none: the card's own), the code control disabled (none: left) and
// the control focused, and whether the page's data source is muted.
struct Edicion {
    int tipo;
    // The column of the current row that must be non-empty before the card opens; nullptr skips
    // the test, as for kinds 13, 86 and 49.
    const char* columna;
    // The error shown when that column is empty; kind 22 replaces it with "Fases ..." under full
    // edition.
    const char* vacio;
    // The registered form name handed to RegistroFormularios and the hub.
    const char* clase;
    // The caption passed through Titulo; nullptr keeps the card's own, as for kinds 82 and 83.
    const char* titulo;
    // The control disabled in edit so the code cannot change; nullptr for 15, 16, 49 and 78.
    const char* codigo;
    // The control focused last; nullptr for 86 and 78.
    const char* foco;
    // Whether AbreApagada mutes the page's data source while the card is open.
    bool apaga;
};

// Kinds absent here, other than 17, 18, 19 and 12, make EditaTipo return without a word. Kinds 10
// and 53 open the same card under different captions, as do 37 and 86.
const Edicion kEdiciones[] = {
    {1, "CodigoFormasPago", "Forma de Pago Vacia ...", "THFORMASDEPAGO", "Mantenimiento Formas Pago ...", "ECodigo",
     "EDenominacion", false},
    {35, "CodigoConceptos", "Concepto InCorrecto ...", "THCONCEPTOS", "Mantenimiento Conceptos ...", "ECodigoConcepto",
     "EDenominacion", false},
    {9, "CodigoAlmacenes", "Almacen Vacio ...", "THALMACENES", "Mantenimiento Almacenes ...", "ECodigo",
     "EDenominacion", false},
    {10, "CodigoRepresentantes", "Representante Vacio ...", "THREPRESENTANTES", "Mantenimiento Representantes ...",
     "ECodigo", "EDenominacion", false},
    {53, "CodigoRepresentantes", "Operario Vacio ...", "THREPRESENTANTES", "Mantenimiento Operarios ...", "ECodigo",
     "EDenominacion", false},
    {13, nullptr, nullptr, "THUSUARIOS", "Mantenimiento Usuarios ...", "ECodigo", "EDenominacion", false},
    {15, "CodigoTarifa", "Tarifas Famila Vacio ...", "THTARIFASTANTO", "Mantenimiento Tárifas % ...", nullptr,
     "EFamilia", false},
    {16, "CodigoTarifa", "Tarifas Famila Vacio ...", "THTARIFASPRECIO", "Mantenimiento Tárifas Precio ...", nullptr,
     "EFamilia", false},
    {23, "CodigoAgenciasTTe", "Agencias TTe Vacio ...", "THAGENCIASTTE", "Mantenimiento AgenciasTTe ...", "ECodigo",
     "EDenominacion", false},
    {74, "CodigoLinea", "Lineas Vacio ...", "THLINEASPRODUCCION", "Mantenimiento Lineas producción ...", "ECodigo",
     "EDenominacion", false},
    {75, "CodigoMaquina", "Maquinas Vacio ...", "THMAQUINASPRODUCCION", "Mantenimiento Maquinas Producción ...",
     "ECodigo", "EDenominacion", false},
    {8, "CodigoCuentas", "Cuentas Vacio ...", "THCUENTAS", "Mantenimiento Cuentas ...", "ECodigo", "EDenominacion",
     false},
    {22, "CodigoDivisas", "Divisas Vacio ...", "THDIVISAS", "Mantenimiento Divisas ...", "ECodigo", "EDenominacion",
     false},
    {21, "CodigoZonasVentas", "ZonasVenta Vacio ...", "THZONAVENTA", "Mantenimiento ZonasVenta ...", "ECodigo",
     "EDenominacion", false},
    {20, "CodigoCentrosCoste", "CentroCoste Vacio ...", "THCENTROCOSTE", "Mantenimiento CentroCoste ...", "ECodigo",
     "EDenominacion", false},
    {31, "CodigoArticulos", "Modelo Vacio ...", "THMODELO", "Mantenimiento Modelos ...", "ECodigo", "EModelo", false},
    {32, "Codigo", "Formato Vacio ...", "THFORMATO", "Mantenimiento Formatos ...", "ECodigo", "EFormato", false},
    {34, "Codigo", "Color Vacio ...", "THCOLOR", "Mantenimiento Colores ...", "ECodigo", "EColor", false},
    {33, "Codigo", "Calidad Vacia ...", "THCALIDAD", "Mantenimiento Calidades ...", "ECodigo", "ECalidad", false},
    {36, "Codigobanco", "Bancos Vacio ...", "THBANCO", "Mantenimiento bancos ...", "ECodigo", "EDenominacion", true},
    {37, "CodigoFlota", "Vehiculos Vacio ...", "THVEHICULO", "Mantenimiento Vehiculos ...", "EMatricula",
     "EDenominacion", true},
    {86, nullptr, nullptr, "THVEHICULO", "Modificar Barco ...", "EMatricula", nullptr, true},
    {40, "CodigoMaestro", "MaestroCuentas Vacio ...", "THMAESTROCUENTAS", "Mantenimiento Maestro Cuentas ...",
     "ECodigo", "EDenominacion", true},
    {41, "CodigoGasto", "Gastos Autonomos Vacio ...", "THGASTOSAUTONOMOS", "Mantenimiento Gastos Autonomos ...",
     "ECodigoGasto", "EDenominacion", true},
    {44, "CodigoCuentas", "Remueraciones Vacio ...", "THREMUNERACIONES", "Mantenimiento Remuneraciones ...",
     "ECodigoRemuneraciones", "EDenominacion", true},
    {49, nullptr, nullptr, "THGRAFICOS", "Modificando Documento ...", nullptr, "ECarpeta", false},
    {71, "CodigoChico", "Codigo Vacio ...", "THCHICOS", "Mantenimiento Chicos/as ...", "ECodigo", "ENombre", false},
    {78, "CodigoFormato", "Formato Vacio ...", "THFORMATOPRO", "Mantenimiento Formato Pro ...", nullptr, nullptr,
     false},
    {80, "Codigo", "NuevoPlan Vacio ...", "THNUEVOPLAN", "Mantenimiento Nuevo Plan ...", "ECodigo", "EDenominacion",
     true},
    {82, "CodigoTipoIncidencia", "Tipo Incidencia Vacio ...", "THTIPOINCIDENCIA", nullptr, "ECodigo", "EDenominacion",
     true},
    {83, "CodigoAreaIncidencia", "Area Incidencia Vacio ...", "THAREAINCIDENCIA", nullptr, "ECodigo", "EDenominacion",
     true},
};

// Anade makes the preparation call the dataset's Anade; Inserta makes it call Nuevo.
enum class Fila { Anade, Inserta };

// One kind's card in insert: the card, its caption (none: the card's own), how the row is added,
// the code control enabled and focused (none: none), and whether the data source is muted.
struct Alta {
    int tipo;
    const char* clase;
    const char* titulo;
    Fila fila;
    // The control enabled and focused on the new row; nullptr for 86, 49 and 78, which set their
    // own focus or none.
    const char* codigo;
    bool apaga;
};

// Kind 17 is refused before this lookup. Other kinds missing here, such as 18, 19 and 12, make
// InsertaTipo return silently. Kind 35 keeps its card's caption.
const Alta kAltas[] = {
    {1, "THFORMASDEPAGO", "Altas Formas Pago...", Fila::Anade, "ECodigo", false},
    {35, "THCONCEPTOS", nullptr, Fila::Anade, "ECodigoConcepto", false},
    {9, "THALMACENES", "Altas Almacenes ...", Fila::Anade, "ECodigo", false},
    {10, "THREPRESENTANTES", "Altas Representantes ...", Fila::Anade, "ECodigo", false},
    {53, "THREPRESENTANTES", "Altas Operarios ...", Fila::Anade, "ECodigo", false},
    {13, "THUSUARIOS", "Altas Usuarios ...", Fila::Anade, "ECodigo", false},
    {15, "THTARIFASTANTO", "Altas Tarifas % ...", Fila::Anade, "EFamilia", false},
    {16, "THTARIFASPRECIO", "Altas Tarifas Precio ...", Fila::Inserta, "EFamilia", false},
    {8, "THCUENTAS", "Altas Cuentas Contabilidad ...", Fila::Inserta, "ECodigo", true},
    {23, "THAGENCIASTTE", "Altas Agencias TTe ...", Fila::Inserta, "ECodigo", false},
    {74, "THLINEASPRODUCCION", "Mantenimiento Lineas Producción...", Fila::Inserta, "ECodigo", false},
    {75, "THMAQUINASPRODUCCION", "Mantenimiento Maquinas Producción...", Fila::Inserta, "ECodigo", false},
    {22, "THDIVISAS", "Nuevo Divisas ...", Fila::Inserta, "ECodigo", false},
    {21, "THZONAVENTA", "Nuevo Zonas Venta ...", Fila::Inserta, "ECodigo", false},
    {20, "THCENTROCOSTE", "Nuevo Centro Coste ...", Fila::Inserta, "ECodigo", false},
    {31, "THMODELO", "Nuevo Modelo ...", Fila::Inserta, "ECodigo", false},
    {32, "THFORMATO", "Nuevo Formato ...", Fila::Inserta, "ECodigo", false},
    {34, "THCOLOR", "Nuevo Color ...", Fila::Inserta, "ECodigo", false},
    {33, "THCALIDAD", "Nueva Calidad ...", Fila::Inserta, "ECodigo", false},
    {36, "THBANCO", "Nuevo Banco ...", Fila::Inserta, "ECodigo", true},
    {37, "THVEHICULO", "Nuevo Vehiculo ...", Fila::Inserta, "EMatricula", true},
    {86, "THVEHICULO", "Nuevo Barco ...", Fila::Inserta, nullptr, true},
    {40, "THMAESTROCUENTAS", "Nuevo MaestroCuentas ...", Fila::Inserta, "ECodigo", true},
    {41, "THGASTOSAUTONOMOS", "Nuevo GastosAutonomos ...", Fila::Inserta, "ECodigoGasto", true},
    {44, "THREMUNERACIONES", "Nueva Remuneracion ...", Fila::Inserta, "ECodigoRemuneraciones", true},
    {49, "THGRAFICOS", "Nuevo Documento ...", Fila::Inserta, nullptr, true},
    {71, "THCHICOS", "Altas Chicos ...", Fila::Anade, "ECodigo", false},
    {78, "THFORMATOPRO", "Nuevo Formato Pro...", Fila::Inserta, nullptr, false},
    {80, "THNUEVOPLAN", "Nuevo NuevoPlan ...", Fila::Inserta, "ECodigo", true},
    {82, "THTIPOINCIDENCIA", "Nuevo TipoIncidencia ...", Fila::Inserta, "ECodigo", true},
    {83, "THAREAINCIDENCIA", "Nuevo Area Incidencia ...", Fila::Inserta, "ECodigo", true},
};

// The same linear lookup as in ComandosTablas.cpp; each copy sits in its own anonymous namespace,
// so the two do not clash at link time.
template <class T, std::size_t N>
const T* Entrada(const T (&tabla)[N], int tipo) {
    for (const T& e : tabla)
        if (e.tipo == tipo) return &e;
    return nullptr;
}

// Table strings are decoded as UTF-8 because captions such as "Tárifas" and "Producción" carry
// accented letters.
QString L(const char* t) { return QString::fromUtf8(t); }

void Escribe(TIBDataGet& d, const char* campo, const QString& texto) {
    // A field the dataset does not have is skipped without a message.
    if (fb::Field* c = d.findField(QString::fromLatin1(campo))) c->setString(texto);
}

bool UsuariosAutorizado() {
    // Access is checked for the current profile against the "Usuarios" entry; a refusal is shown
    // to the user and stops the command.
    if (DMFactu().TieneAcceso(TAp().PerfilUsuario, QStringLiteral("Usuarios"))) return true;
    FuncionesTexto::MensajeAviso(QStringLiteral("Usuario No Autorizado ..."));
    return false;
}

// The warehouse combo shows names and keeps the codes in its code list (or lists "code name"
// entries, or carries the code as item data): the entry of that code is chosen.
void EligeAlmacen(QDialog& f, const QString& codigo) {
    auto* c = f.findChild<QComboBox*>(QStringLiteral("CAlmacen"));
    if (!c) {
        qCWarning(lcTablas, "La ficha de usuarios no tiene el combo CAlmacen");
        return;
    }
    // A ComboGet's code list is tried first. The index is also checked against the item count, so
    // a code list longer than the items cannot select past the end.
    if (auto* g = qobject_cast<ComboGet*>(c)) {
        const auto i = g->ListaCodigos.indexOf(codigo);
        if (i >= 0 && i < g->count()) {
            g->setCurrentIndex(static_cast<int>(i));
            return;
        }
    }
    // For other combos, the item data, the whole text or its first word may equal the code, so
    // code "2" matches an item "2 Central".
    for (int i = 0; i < c->count(); ++i) {
        const QString dato = c->itemData(i).toString().trimmed();
        const QString texto = c->itemText(i).trimmed();
        if (dato == codigo || texto == codigo || texto.section(QLatin1Char(' '), 0, 0) == codigo) {
            c->setCurrentIndex(i);
            return;
        }
    }
    // No match only logs; the combo keeps whatever the card selected.
    qCWarning(lcTablas, "CAlmacen no tiene el almacén %s del usuario", qUtf8Printable(codigo));
}

}  // namespace

int ComandosTablas::AbreApagada(int tipo, bool apaga, const QString& clase, TIBDataGet* conjunto,
                                const std::function<void(QDialog&)>& prepara) {
    // An unregistered card returns -1 before anything is muted or guarded; that is how callers
    // tell the card never opened.
    if (!RegistroFormularios::instancia().Disponible(clase)) return -1;
    FuenteMuda muda(apaga ? hub_.FuenteTipo(tipo) : nullptr);
    // Declared after muda, so it is destroyed first: a pending row is cancelled while the source
    // is still muted, and only then does the grid read the dataset again.
    FilaPendiente pendiente(conjunto);
    return hub_.AbreFicha(clase, prepara);
}

void ComandosTablas::Edita() {
    // The kind is read when the command runs, and failures are reported through AvisoTabla.
    shell::EjecutaComando(
        lcTablas, "Edición en Mantenimiento Tablas", [this] { EditaTipo(DMFactu().TipoConsulta); }, AvisoTabla());
}

void ComandosTablas::EditaTipo(int tipo) {
    // These kinds belong to the customer current in the customers view rather than to a page row.
    if (tipo == 17 || tipo == 19 || tipo == 18 || tipo == 12) {
        EditaCliente(tipo);
        return;
    }
    const Edicion* e = Entrada(kEdiciones, tipo);
    // Kinds with no card in kEdiciones do nothing.
    if (!e) return;
    TIBDataGet* d = hub_.ConjuntoTipo(tipo);
    if (!d) {
        qCWarning(lcTablas, "El hub no tiene la página del tipo %d", tipo);
        return;
    }
    // A blank code column leaves nothing valid to edit, so the error is shown and no card opens.
    if (e->columna && TextoFila(*d, L(e->columna)).isEmpty()) {
        QString vacio = L(e->vacio);
        if (tipo == 22 && EdicionCompleta()) vacio = QStringLiteral("Fases ...");
        FuncionesTexto::MensajeError(vacio);
        return;
    }
    // The users card also needs the profile's access, checked before the current-row test.
    if (tipo == 13 && !UsuariosAutorizado()) return;
    // Kinds without a code test still need a row to change.
    if (!HayFila(*d)) {
        qCWarning(lcTablas, "Edición del tipo %d sin fila actual: no se abre la ficha", tipo);
        return;
    }
    // Captions follow the settings: agents become waiters on touch-screen sales, and currencies
    // become phases under full edition.
    QString titulo = e->titulo ? L(e->titulo) : QString();
    if (tipo == 10 && PantallaTactil()) titulo = QStringLiteral("Mantenimiento Camareros ...");
    if (tipo == 22 && EdicionCompleta()) titulo = QStringLiteral("Mantenimiento Fases ...");
    // The preparation runs with the dataset still on the current row: card-specific setup first,
    // then Modifica, then the code control and the focus.
    const int r = AbreApagada(tipo, e->apaga, L(e->clase), d, [&](QDialog& f) {
        if (tipo == 49) af::Propiedad(f, "ModoGraficos", hub_.ModoGraficos);
        if (tipo == 71) af::Invoca(f, "CargaFotografia");
        if (!titulo.isEmpty()) f.setWindowTitle(Titulo(titulo));
        // The user card's cash and warehouse combos follow the row's Caja and Almacen; the
        // warehouse only when TAp reports warehouses.
        if (tipo == 13) {
            af::EligeTexto(f, QStringLiteral("CCaja"), TextoFila(*d, QStringLiteral("Caja")));
            if (TAp().NumeroAlmacenes != 0) EligeAlmacen(f, TextoFila(*d, QStringLiteral("Almacen")));
        }
        // Kind 86 edits a vessel through the vehicle card: moorings mode, the plate panel hidden
        // and the boat tab shown.
        if (tipo == 86) {
            af::Invoca(f, "ModoAmarres");
            af::Oculta(f, QStringLiteral("PPanelMatricula"));
            af::MuestraPagina(f, QStringLiteral("TabBarco"));
        }
        // Edit starts only now, after the row's values above were read; a card that leaves it open
        // is cancelled by FilaPendiente.
        d->Modifica();
        if (e->codigo) af::Habilita(f, L(e->codigo), false);
        // Tariff kinds have no code control to disable; their family control is enabled instead.
        if (tipo == 15 || tipo == 16) af::Habilita(f, QStringLiteral("EFamilia"), true);
        if (e->foco) af::Enfoca(f, L(e->foco));
    });
    // Any opened card, accepted or not, reloads the agents page; -1 means the card was not
    // available.
    if (r >= 0 && tipo == 10) hub_.CargaTipo(10);
}

// Kinds the masters hub leaves: the lists of the customer current in the customers view. The
// window gets that customer through the hand-over field and its own "Cliente", never 0.
void ComandosTablas::EditaCliente(int tipo) {
    // The customers view's current row gives both the code and the name shown on the window.
    TIBDataGet& v = DMVistas().VClientes;
    const qint32 cliente = FuncionesTexto::TextoToEntero(TextoFila(v, QStringLiteral("Codigo")));
    // Code 0 means there is no customer, so no window opens.
    if (cliente == 0) {
        qCWarning(lcTablas, "Tipo %d sin cliente actual en VClientes: no se abre la ventana", tipo);
        return;
    }
    const QString nombre = TextoFila(v, QStringLiteral("Denominacion"));
    TDMFactu& f = DMFactu();
    QString clase, titulo, rejilla;
    bool fila = false;
    // Each kind stores the customer in its own TDMFactu field before the window opens, and 17 also
    // sets ClienteActual. The default serves kind 12, the only other value EditaTipo passes.
    switch (tipo) {
        case 17:
            f.ClientePreciosEspeciales = cliente;
            f.ClienteActual = cliente;
            clase = QStringLiteral("THPRECIOSESPECIALES");
            titulo = QStringLiteral("Mantenimiento Precios Especiales ...");
            rejilla = QStringLiteral("BPreciosEspeciales");
            break;
        case 19:
            f.ClienteReferencias = cliente;
            clase = QStringLiteral("THREFERENCIASCLIENTES");
            titulo = QStringLiteral("Mantenimiento Referencias Terceros ...");
            rejilla = QStringLiteral("BReferenciasClientes");
            break;
        case 18:
            f.ClientePeriodicos = cliente;
            clase = QStringLiteral("THPERIODICOS");
            titulo = QStringLiteral("Mantenimiento Conceptos Facturación Periodica ...");
            rejilla = QStringLiteral("BPeriodicos");
            // Kinds 18 and 12 also select a row in their grid.
            fila = true;
            break;
        default:
            f.ClienteMensajeria = cliente;
            clase = QStringLiteral("THPRECIOSMENSAJERIA");
            titulo = QStringLiteral("Mantenimiento Precios Mensajeria ...");
            rejilla = QStringLiteral("BNacional");
            fila = true;
            break;
    }
    // For an unregistered window, nothing opens.
    if (!RegistroFormularios::instancia().Disponible(clase)) return;
    hub_.AbreFicha(clase, [&](QDialog& d) {
        // The window receives the customer both as its "Cliente" property and, by name, in
        // ECliente.
        af::Propiedad(d, "Cliente", cliente);
        d.setWindowTitle(titulo);
        af::PonTexto(d, QStringLiteral("ECliente"), nombre);
        if (fila) af::SeleccionFila(d, rejilla);
        // Focus goes to the grid for every kind except 12.
        if (tipo != 12) af::Enfoca(d, rejilla);
    });
}

void ComandosTablas::Inserta() {
    shell::EjecutaComando(
        lcTablas, "Alta en Mantenimiento Tablas", [this] { InsertaTipo(DMFactu().TipoConsulta); }, AvisoTabla());
}

void ComandosTablas::InsertaTipo(int tipo) {
    // Special prices are added only by editing a customer's list.
    if (tipo == 17) {
        FuncionesTexto::MensajeAviso(QStringLiteral("Opción No Disponible. Utilize Modificación ..."));
        return;
    }
    const Alta* a = Entrada(kAltas, tipo);
    if (!a) return;
    // Checked before the page lookup, so an unauthorised user never sees the warning about a
    // missing page.
    if (tipo == 13 && !UsuariosAutorizado()) return;
    TIBDataGet* d = hub_.ConjuntoTipo(tipo);
    if (!d) {
        qCWarning(lcTablas, "El hub no tiene la página del tipo %d", tipo);
        return;
    }
    QString titulo = a->titulo ? L(a->titulo) : QString();
    if (tipo == 22 && EdicionCompleta()) titulo = QStringLiteral("Nuevo Fases ...");
    // The folder of the document on show is typed into the new one.
    QString carpeta, subcarpeta;
    // Read before the card opens, because the preparation's Nuevo makes the empty new row current.
    if (tipo == 49) {
        carpeta = TextoFila(*d, QStringLiteral("ClaseA"));
        subcarpeta = TextoFila(*d, QStringLiteral("ClaseB"));
    }
    // In insert, the row is added only after the caption and the vessel layout are set, and before
    // any value is typed.
    const int r = AbreApagada(tipo, a->apaga, L(a->clase), d, [&](QDialog& f) {
        if (tipo == 49) af::Propiedad(f, "ModoGraficos", hub_.ModoGraficos);
        if (!titulo.isEmpty()) f.setWindowTitle(Titulo(titulo));
        if (tipo == 86) {
            af::Oculta(f, QStringLiteral("PPanelMatricula"));
            af::MuestraPagina(f, QStringLiteral("TabBarco"));
        }
        // Anade or Nuevo, as kAltas sets; either one leaves the dataset inserting until the card
        // posts or FilaPendiente cancels.
        if (a->fila == Fila::Anade)
            d->Anade();
        else
            d->Nuevo();
        if (a->codigo) {
            // The accounts card's code is focused only: it is enabled already.
            if (tipo != 8) af::Habilita(f, L(a->codigo), true);
            af::Enfoca(f, L(a->codigo));
        }
        switch (tipo) {
            case 1:
                // Each of the payment form's four combos starts on its first entry.
                for (const char* c : {"CMedioPago", "CListaRecibo", "CRecibeDocumento", "CContabiliza"})
                    af::EligePrimero(f, L(c));
                break;
            case 36: {
                // A new bank gets the code after the highest existing 5720 code, or 572000001 when
                // there is none, in both the control and the row.
                const QString codigo = PropuestaBanco(UltimoBanco());
                af::PonTexto(f, QStringLiteral("ECodigo"), codigo);
                Escribe(*d, "CodigoBanco", codigo);
                break;
            }
            // What is typed for the user goes into the row as well as the control.
            case 44:
                Escribe(*d, "CodigoCuentas", QStringLiteral("4650"));
                af::PonTexto(f, QStringLiteral("ECodigoRemuneraciones"), QStringLiteral("4650"));
                break;
            // Kind 49 has no code control in kAltas, so it focuses the folder, filled with the
            // folder of the document on show.
            case 49:
                af::Enfoca(f, QStringLiteral("ECarpeta"));
                Escribe(*d, "ClaseA", carpeta);
                Escribe(*d, "ClaseB", subcarpeta);
                af::PonTexto(f, QStringLiteral("ECarpeta"), carpeta);
                af::PonTexto(f, QStringLiteral("ESubCarpeta"), subcarpeta);
                break;
            // Kind 78 has no code control in kAltas, so its format code and customer controls are
            // enabled here and the customer gets focus.
            case 78:
                af::Habilita(f, QStringLiteral("ECodigoFormato"), true);
                af::Habilita(f, QStringLiteral("ECliente"), true);
                af::Enfoca(f, QStringLiteral("ECliente"));
                break;
            default: break;
        }
    });
    // As in edit, an opened card reloads the agents page.
    if (r >= 0 && tipo == 10) hub_.CargaTipo(10);
}
