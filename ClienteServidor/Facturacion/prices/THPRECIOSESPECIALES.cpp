/*
 * Maintains one customer's special prices in a grid over DMTablas().FPreciosEspeciales, and hands
 * loading, name lookups, saving, copying and the listing layout to ReglasPreciosEspeciales. The
 * customer is read once, at construction, from DMFactu().ClientePreciosEspeciales. CreaControles
 * builds the grid, the navigator and a footer of read-only names, and sets the price format and
 * the pick lists. Activacion reloads the list through the rules with a filter taken from the
 * window's options. SPreciosEspecialesDataChange refreshes the article and reference names on each
 * scroll. Fields are checked in BPreciosEspecialesAlValidarCampo, and rows are saved in the grid's
 * AlPost through reglas_->Graba; a refused save throws PrecioRechazado.
 */
#include "ClienteServidor/Facturacion/prices/THPRECIOSESPECIALES.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/FormatosNumericos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/prices/AyudasPrecios.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/ReglasPreciosEspeciales.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/TBuscar.h"
#include "IBObjetos/ui/THBuscar.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"

using AyudasPrecios::EnEdicion;
using AyudasPrecios::SoloLectura;

namespace {

// Thrown from the grid's post so that the refused row stays being typed.
struct PrecioRechazado : std::runtime_error {
    PrecioRechazado() : std::runtime_error("precio especial rechazado") {}
};

}  // namespace

THPRECIOSESPECIALES::THPRECIOSESPECIALES(QWidget* parent)
    : FichaDialogo(QString(), QStringLiteral("Mantenimiento Precios Especiales"), parent) {
    // The masters hub hands its customer over here before creating the window.
    cliente_ = DMFactu().ClientePreciosEspeciales;
    // The rules share the data modules and this window's dataset. They must exist before
    // CreaControles, whose handlers call reglas_.
    reglas_ = std::make_unique<ReglasPreciosEspeciales>(DMFactu(), DMProcesos(), Precios());
    // Default general search, called below through BuscaTipo for the article and reference kinds.
    // Tests may replace it.
    BuscaGeneral = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    // Customer search for the copy: it returns the chosen code, or nothing on a cancel.
    BuscaCliente = [this]() -> std::optional<qint32> {
        TBuscar b;
        b.BaseDatosBuscar = &DMFactu().DataFactu;
        b.Titulo = QStringLiteral("BUSCAR CLIENTES");
        b.CamposBusqueda = QStringLiteral("Cualquiera");
        b.PicturesBusqueda = QStringLiteral("SinPicture");
        b.Columnas = QStringLiteral("Codigo, Denominacion");
        b.AnchosColumnas = QStringLiteral("80, 250");
        // A customer matches when its name, or its code read as text, contains the typed value.
        b.Select1 = {QStringLiteral("select VC.Codigo, VC.Denominacion"), QStringLiteral("  from VClientes VC"),
                     QStringLiteral(" where (    VC.Denominacion containing :InValor1"),
                     QStringLiteral("         or Cast( VC.Codigo as VarChar(12) ) containing :InValor2 )")};
        THBuscar h(this);
        h.PreparaLista(b);
        if (h.exec() != QDialog::Accepted) return std::nullopt;
        h.DevuelveResultado(b);
        bool ok = false;
        // The chosen result is trimmed and read as a number: " 123 " gives 123, while "" or "12a"
        // gives nothing.
        const qint32 codigo = b.Resultado.trimmed().toInt(&ok);
        return ok ? std::optional<qint32>(codigo) : std::nullopt;
    };
    EligeSalida = [](IBQReportGet& l) {
        l.SeleccionaSalida();
        return !l.Cancelado();
    };
    CreaControles();
    resize(720, 480);
}

THPRECIOSESPECIALES::~THPRECIOSESPECIALES() { CierraAlDestruir(); }

TIBDataGet& THPRECIOSESPECIALES::Precios() const { return DMTablas().FPreciosEspeciales; }

// Aggregates mode holds only when the sales option AridosCV is exactly "Si".
bool THPRECIOSESPECIALES::Aridos() const { return OpVentas().AridosCV == QLatin1String("Si"); }

void THPRECIOSESPECIALES::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    SPreciosEspeciales = new FuenteDatos(this);
    SPreciosEspeciales->setDataSet(&Precios());

    auto* barra = new QHBoxLayout;
    NPreciosEspeciales = new TIBNavegador(this);
    NPreciosEspeciales->setObjectName(QStringLiteral("NPreciosEspeciales"));
    APreciosEspeciales = new QAction(QStringLiteral("Precios Especiales"), this);
    ACopiar = new QAction(QStringLiteral("Copiar de otro Cliente"), this);
    addActions({APreciosEspeciales, ACopiar});
    connect(APreciosEspeciales, &QAction::triggered, this,
            [this] { BPreciosEspeciales->setFocus(Qt::OtherFocusReason); });
    connect(ACopiar, &QAction::triggered, this, [this] { MCopiarExecute(); });
    MCPreciosEspeciales = new TIBMenuCombo(this);
    MCPreciosEspeciales->setObjectName(QStringLiteral("MCPreciosEspeciales"));
    MCPreciosEspeciales->Etiqueta = QStringLiteral("&Menu Especiales");
    MCPreciosEspeciales->ActionList = this;
    MCPreciosEspeciales->Items = QStringList{APreciosEspeciales->text(), ACopiar->text()};
    MCPreciosEspeciales->Loaded();
    MCPreciosEspeciales->setMinimumWidth(380);
    barra->addWidget(NPreciosEspeciales);
    barra->addStretch(1);
    barra->addWidget(MCPreciosEspeciales);
    raiz->addLayout(barra);

    BPreciosEspeciales = new TIBGridGet(this);
    BPreciosEspeciales->setObjectName(QStringLiteral("BPreciosEspeciales"));
    BPreciosEspeciales->SetDataSource(SPreciosEspeciales);
    BPreciosEspeciales->Columns.Add(QStringLiteral("Articulo"), QStringLiteral("Articulo"), 140);
    BPreciosEspeciales->Columns.Add(QStringLiteral("Referencia"), QStringLiteral("Referencia"), 80);
    BPreciosEspeciales->Columns.Add(QStringLiteral("TipoVehiculo"), QStringLiteral("Tipo Vehiculo"), 100);
    BPreciosEspeciales->Columns.Add(QStringLiteral("Trayecto"), QStringLiteral("Trayecto"), 100);
    BPreciosEspeciales->Columns.Add(QStringLiteral("Precio"), QStringLiteral("Precio"), 100);
    BPreciosEspeciales->Columns.Add(QStringLiteral("Descuento"), QStringLiteral("Dto."), 60);
    BPreciosEspeciales->Columns.Add(QStringLiteral("Porte"), QStringLiteral("Porte"), 80);
    BPreciosEspeciales->TipoInsercion = tiAppend;
    BPreciosEspeciales->TipoEdicion = teRapida;
    BPreciosEspeciales->InsertaAutomatic = true;
    // Kept off so that the focus leaving the grid, for example to a search dialog, does not drop
    // the row being typed.
    BPreciosEspeciales->CancelaAlDesenfocar = false;
    BPreciosEspeciales->Loaded();
    // The names are cleared as the grid inserts; PreparaNuevaFila then completes the new row after
    // the insertion.
    BPreciosEspeciales->AlInsertar = [this](QObject*) {
        EArticulo->clear();
        EReferencia->clear();
    };
    BPreciosEspeciales->DespuesInsertar = [this](QObject*) { PreparaNuevaFila(); };
    BPreciosEspeciales->AlValidarCampo = [this](QObject*, const QString& campo, double&, int, const QString&) {
        // A failed read refuses the field: never taken for an article that does not exist.
        if (!shell::EjecutaComando(lcPrecios, "Comprobando el precio especial",
                                   [&] { BPreciosEspecialesAlValidarCampo(campo); }))
            BPreciosEspeciales->Valid = false;
    };
    // Graba saves the current row for this window's customer. A false return refuses the row, and
    // the throw keeps it being typed.
    BPreciosEspeciales->AlPost = [this](QObject*) {
        if (!reglas_->Graba(cliente_)) {
            BPreciosEspeciales->Valid = false;
            throw PrecioRechazado();
        }
    };
    BPreciosEspeciales->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        // Same rule as in the other grids: Delete removes the record only when no row is being
        // typed, and the zeroed key is not handled again.
        if (tecla == Qt::Key_Delete && !EnEdicion(Precios())) {
            BPreciosEspeciales->BorraRegistro();
            tecla = 0;
        }
    };
    raiz->addWidget(BPreciosEspeciales, 1);

    auto* pie = new QGridLayout;
    pie->setColumnStretch(1, 1);
    // The footer fields are read-only and only show names looked up by the rules.
    ECliente = SoloLectura(this, "ECliente");
    EArticulo = SoloLectura(this, "EArticulo");
    EReferencia = SoloLectura(this, "EReferencia");
    ETextoReferencia = new QLabel(QStringLiteral("Referencia"), this);
    ETextoReferencia->setObjectName(QStringLiteral("ETextoReferencia"));
    pie->addWidget(new QLabel(QStringLiteral("Cliente"), this), 0, 0);
    pie->addWidget(ECliente, 0, 1);
    pie->addWidget(new QLabel(QStringLiteral("Articulo"), this), 1, 0);
    pie->addWidget(EArticulo, 1, 1);
    pie->addWidget(ETextoReferencia, 2, 0);
    pie->addWidget(EReferencia, 2, 1);
    raiz->addLayout(pie);

    NPreciosEspeciales->AlPrimero = [this](QObject*) { Precios().Primero(); };
    NPreciosEspeciales->AlAnterior = [this](QObject*) { Precios().Anterior(); };
    NPreciosEspeciales->AlSiguiente = [this](QObject*) { Precios().Siguiente(); };
    NPreciosEspeciales->AlUltimo = [this](QObject*) { Precios().Ultimo(); };
    NPreciosEspeciales->AlInsertar = [this](QObject*) { NPreciosEspecialesAlInsertar(); };
    NPreciosEspeciales->AlEditar = [this](QObject*) { BPreciosEspeciales->EditaLinea(); };
    NPreciosEspeciales->AlBorrar = [this](QObject*) { BPreciosEspeciales->BorraRegistro(); };
    NPreciosEspeciales->AlBuscar = [this](QObject*) { NPreciosEspecialesAlBuscar(); };
    NPreciosEspeciales->AlImprimir = [this](QObject*) { NPreciosEspecialesAlImprimir(); };
    NPreciosEspeciales->Loaded();
    FijaNavegador(NPreciosEspeciales);
    // Every close drops the pending row and rolls back what its transaction holds.
    FijaConjuntos({&Precios()}, lcPrecios);
    RecargaAlActivar();
    VistaPreviaTeclas();
    // Each scroll refreshes the names. The lookup runs as a command, so a failing read ends the
    // command instead of escaping the slot.
    connect(SPreciosEspeciales, &FuenteDatos::scrolled, this, [this] {
        shell::EjecutaComando(lcPrecios, "Nombres del precio especial", [this] { SPreciosEspecialesDataChange(); });
    });

    // Creation: the price's format by the sales price picture, the captions of aggregates mode and
    // the pick lists of vehicle types and routes.
    const QString mascara = DMFactu().SacaItemConfiguracion(QStringLiteral("MascaraPrecioLV"));
    // The decimals come from the price picture by default. A configured mask overrides them with
    // its digits after the point: "#,##0.000" gives 8 - 5 - 1 = 2?
    int decimales = TDMFactu::DecimalesPicture(Formatos().TipoPicturePrecioLV);
    // A configured mask overrides the picture's decimals with its digits after the point: for
    // "0.000", size 5 and point at 1 give 5 - 1 - 1 = 3; a mask without a point gives 0.
    if (!mascara.isEmpty()) {
        const qsizetype punto = mascara.indexOf(QLatin1Char('.'));
        decimales = punto < 0 ? 0 : static_cast<int>(mascara.size() - punto - 1);
    }
    Precios().PonFormatoCampo(ReglasPreciosEspeciales::FormatoPrecio(decimales), QStringLiteral("Precio"));
    // In aggregates mode the reference is a building site, so its caption changes.
    if (Aridos()) ETextoReferencia->setText(QStringLiteral("Obra"));
    // Columns 2 and 3 are TipoVehiculo and Trayecto, in the order they were added above. Each
    // takes its pick list from the configuration item TipoVehiculoCV or TrayectoCV.
    for (TColumn* c : {BPreciosEspeciales->Columns[2], BPreciosEspeciales->Columns[3]}) {
        c->PickList =
            ReglasPreciosEspeciales::ListaConfiguracion(DMFactu(), c->FieldName == QLatin1String("TipoVehiculo")
                                                                       ? QStringLiteral("TipoVehiculoCV")
                                                                       : QStringLiteral("TrayectoCV"));
    }
    // The columns are refreshed so the new format and pick lists show.
    BPreciosEspeciales->RefrescaColumnas();
}

// ---------------------------------------------------------------------------------------------
// Life

// The list load: at every show and every return from another window, but never under a row being
// typed, which the search dialogs fill.
void THPRECIOSESPECIALES::Activacion() {
    // The filter copies this window's options; Granel and OrdenReferencia are narrowed to quint8.
    ReglasPreciosEspeciales::Filtro f;
    f.Cliente = cliente_;
    f.ReferenciaFiltro = ReferenciaFiltro;
    f.Aridos = Aridos();
    f.Granel = static_cast<quint8>(Granel);
    f.OrdenReferencia = static_cast<quint8>(OrdenReferencia);
    f.FamiliaGranel = OpVentas().FamiliaGranelCV.texto();
    f.FamiliaEnsacado = OpVentas().FamiliaEnsacadoCV.texto();
    reglas_->Carga(f);
    // The names are refreshed after the load, because the reload moves the cursor.
    shell::EjecutaComando(lcPrecios, "Nombres del precio especial", [this] { SPreciosEspecialesDataChange(); });
}

// ---------------------------------------------------------------------------------------------
// Handlers

void THPRECIOSESPECIALES::SPreciosEspecialesDataChange() {
    TIBDataGet& p = Precios();
    // Names are only refreshed while browsing an open list. During insert or edit the validation
    // sets them, so a scroll there does not overwrite them.
    if (!p.active() || p.state() != fb::DataSetState::Browse) return;
    // An empty list clears both names instead of looking up missing fields.
    if (p.isEmpty()) {
        EArticulo->clear();
        EReferencia->clear();
        return;
    }
    // An article that is not found shows an empty name.
    EArticulo->setText(reglas_->Articulo(p.fieldByName(QStringLiteral("Articulo")).asString()).value_or(QString()));
    const auto r = reglas_->Referencia(p.fieldByName(QStringLiteral("Referencia")).asInteger());
    EReferencia->setText(r ? r->Denominacion : QString());
}

void THPRECIOSESPECIALES::NPreciosEspecialesAlInsertar() {
    // The navigator inserts through the grid and then prepares the row itself.
    BPreciosEspeciales->InsertaLinea();
    PreparaNuevaFila();
}

void THPRECIOSESPECIALES::PreparaNuevaFila() {
    // The names shown belong to the new row, not to the one the append moved past.
    if (Precios().state() == fb::DataSetState::Insert) {
        EArticulo->clear();
        EReferencia->clear();
    }
    // A non-zero reference filter presets the new row: filter 15 gives the new row Referencia 15.
    if (ReferenciaFiltro != 0 && Precios().state() == fb::DataSetState::Insert)
        Precios().fieldByName(QStringLiteral("Referencia")).setInteger(ReferenciaFiltro);
}

void THPRECIOSESPECIALES::BPreciosEspecialesAlValidarCampo(const QString& campo) {
    TIBDataGet& p = Precios();
    // Checks run only on a row being typed.
    if (!EnEdicion(p)) return;
    bool valido = true;
    if (campo.compare(QLatin1String("Articulo"), Qt::CaseInsensitive) == 0) {
        fb::Field& articulo = p.fieldByName(QStringLiteral("Articulo"));
        // An empty article opens the article search. A cancel leaves the field invalid.
        if (articulo.asString().trimmed().isEmpty()) {
            if (const auto r = BuscaTipo(BuscaGeneral, 2))
                articulo.setString(r->CodigoBusqueda);
            else
                valido = false;
        }
        if (valido) {
            // The article must exist; its name is both the check and what the footer shows.
            const auto nombre = reglas_->Articulo(articulo.asString());
            valido = nombre.has_value();
            EArticulo->setText(nombre.value_or(QString()));
        }
    } else if (campo.compare(QLatin1String("Referencia"), Qt::CaseInsensitive) == 0) {
        const qint32 referencia = p.fieldByName(QStringLiteral("Referencia")).asInteger();
        // Reference 0 is not checked.
        if (referencia != 0) {
            const auto r = reglas_->Referencia(referencia);
            if (Aridos()) {
                // The site's route prices the carriage; no existence check there.
                p.fieldByName(QStringLiteral("Trayecto")).setString(r ? r->Trayecto : QString());
            } else {
                // Outside aggregates mode the reference must exist and have a non-empty name.
                valido = r && !r->Denominacion.isEmpty();
                EReferencia->setText(r ? r->Denominacion : QString());
            }
        }
    }
    if (!valido) {
        BPreciosEspeciales->Valid = false;
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Articulo No Existe ..."));
    }
}

void THPRECIOSESPECIALES::NPreciosEspecialesAlBuscar() {
    TIBDataGet& p = Precios();
    // Searching acts only on a row being typed, with a search set, and only on the selected
    // column.
    if (!EnEdicion(p) || !BuscaGeneral) return;
    const TColumn* c = BPreciosEspeciales->SelectedColumn();
    if (!c) return;
    if (c->FieldName.compare(QLatin1String("Articulo"), Qt::CaseInsensitive) == 0) {
        if (const auto r = BuscaTipo(BuscaGeneral, 2))
            p.fieldByName(QStringLiteral("Articulo")).setString(r->CodigoBusqueda);
    } else if (c->FieldName.compare(QLatin1String("Referencia"), Qt::CaseInsensitive) == 0) {
        // The shared ClienteReferencias is left holding this window's customer for the reference
        // search.
        DMFactu().ClienteReferencias = cliente_;
        if (const auto r = BuscaTipo(BuscaGeneral, 19))
            p.fieldByName(QStringLiteral("Referencia")).setInteger(r->EnteroBusqueda);
    }
}

void THPRECIOSESPECIALES::NPreciosEspecialesAlImprimir() {
    AyudasPrecios::ImprimeLista(
        Precios(),
        [this](IBQReportGet& l) {
            ReglasPreciosEspeciales::PreparaListado(l, *SPreciosEspeciales, ECliente->text());
        },
        EligeSalida, "Listado de precios especiales");
}

void THPRECIOSESPECIALES::MCopiarExecute() {
    // Copia takes the customer found, which is empty when the search is cancelled, and this
    // window's customer. Only a finished copy reloads the list through FormActivate.
    if (!BuscaCliente) return;
    if (reglas_->Copia(BuscaCliente(), cliente_) == ReglasPreciosEspeciales::ResultadoCopia::Copiado) FormActivate();
}

bool THPRECIOSESPECIALES::FormKeyDown(int tecla) {
    // Only Escape is taken; a false return leaves every other key to the grid.
    if (tecla != Qt::Key_Escape) return false;
    // While a row is being typed, Escape is left to the grid, which cancels the row.
    if (EnEdicion(Precios())) return false;  // the grid cancels the row
    reject();
    return true;
}

// The window's key events come through here, so Escape follows the same rule as FormKeyDown.
bool THPRECIOSESPECIALES::TeclaFicha(QObject*, QKeyEvent& tecla) { return FormKeyDown(tecla.key()); }

void RegistraTHPRECIOSESPECIALES() {
    // Registered under the class name; the factory creates the window with the given parent.
    RegistroFormularios::instancia().Registra(QStringLiteral("THPRECIOSESPECIALES"), [](QWidget* padre) -> QWidget* {
        return new THPRECIOSESPECIALES(padre);
    });
}
