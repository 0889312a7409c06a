/*
 * Window that keeps the documents of goods sent to and returned by third parties in a header grid
 * and their lines in a lines grid below. Both grids are bound to datasets owned by DMProdu, with
 * the lines dataset mastered by the headers. The constructor builds the controls and loads a page
 * of headers starting at DMProdu's SalidaBusqueda. The navigator, buttons, shortcuts and key
 * filter act on whichever grid RejillaActiva picks. While a row is typed, the field checks fill in
 * names and numbers, the before-validate handlers assign keys and set the flags that make a post
 * throw Rechazada, and an accepted post hands the row to SalidasTerceros and reads it again.
 */
#include "ClienteServidor/Facturacion/stock/THTERCEROS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilaTecleada.h"
#include "ClienteServidor/Facturacion/negocio/compras/FechasCompras.h"
#include "ClienteServidor/Facturacion/negocio/stock/ImpresionTerceros.h"
#include "ClienteServidor/Facturacion/negocio/stock/SalidasTerceros.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/EtiquetaCabecera.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// The window Instancia returns. Each constructor sets it, and closeEvent or the destructor clears
// it only while it still points at that window.
THTERCEROS* abierta = nullptr;

// Thrown from a grid's post when the row was refused before it: the row stays being typed.
struct Rechazada : std::runtime_error {
    Rechazada() : std::runtime_error("fila rechazada") {}
};

using S = SalidasTerceros;

}  // namespace

THTERCEROS::THTERCEROS(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HTERCEROS"));
    setWindowTitle(QStringLiteral("Mantenimiento Salidas Entradas a Terceros"));
    // Once a close is accepted the widget is deleted, so the destructor's dataset cleanup follows
    // every accepted close.
    setAttribute(Qt::WA_DeleteOnClose);
    abierta = this;
    // Owned by the window and deleted in its destructor; every Reglas() call reads it.
    reglas_ = new SalidasTerceros(DMProdu());
    // The default search opens the general search dialog over this window; a cancel gives no
    // result.
    Busca = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    // The default print asks for the output and returns false on a cancel. For a graphic output it
    // also sends the job to the current user's terminal.
    ImprimeDiseno = [](ImpresionTerceros& i) {
        i.RDocumento.SeleccionaSalida();
        if (i.RDocumento.Cancelado) return false;
        i.RDocumento.Imprime();
        if (i.RDocumento.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
        return true;
    };
    CreaControles();
    // FormCreate: the lines' tab hidden, so that the lines grid is always shown.
    PTerceros->tabBar()->hide();
    PTerceros->setCurrentIndex(0);
    // The first load runs as a named shell command, and its result is not checked here.
    shell::EjecutaComando(lcStock, "Terceros, CargaTerceros", [this] { CargaTerceros(); });
    resize(980, 620);
}

THTERCEROS::~THTERCEROS() {
    if (abierta == this) abierta = nullptr;
    // The rows being typed are dropped; the datasets stay in their data module.
    for (TIBDataGet* d : {&Lineas(), &Cabeceras()}) {
        // The master link set by CargaDesde is cut because the datasets outlive this window.
        negocio::CierraLectura(*d);
        d->setMaster(nullptr);
    }
    delete reglas_;
}

THTERCEROS* THTERCEROS::Instancia() { return abierta; }

// Both datasets live in DMProdu, so every user of that data module shares them.
TIBDataGet& THTERCEROS::Cabeceras() const { return DMProdu().FCabTerceros; }
TIBDataGet& THTERCEROS::Lineas() const { return DMProdu().FLinTerceros; }

void THTERCEROS::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(EtiquetaCabecera(this, QStringLiteral("Entradas Salidas a Terceros "), "Etiqueta"));
    auto* barra = new QHBoxLayout;
    NDocumentos = new TIBNavegador(this);
    NDocumentos->setObjectName(QStringLiteral("NDocumentos"));
    SBEntrarLinea = new QToolButton(this);
    SBEntrarLinea->setObjectName(QStringLiteral("SBEntrarLinea"));
    SBEntrarLinea->setText(QStringLiteral("Entrar Línea"));
    SBEntrarLinea->setToolTip(QStringLiteral("Entrar Linea"));
    SBEntrarSalida = new QToolButton(this);
    SBEntrarSalida->setObjectName(QStringLiteral("SBEntrarSalida"));
    SBEntrarSalida->setText(QStringLiteral("Entrar Documento"));
    SBEntrarSalida->setToolTip(QStringLiteral("Entrar Documento Completo"));
    barra->addWidget(NDocumentos);
    barra->addWidget(SBEntrarLinea);
    barra->addWidget(SBEntrarSalida);
    barra->addStretch(1);
    raiz->addLayout(barra);

    // A page control with a single tab; the constructor hides its tab bar.
    PTerceros = new TIBPaginaControlGet(this);
    PTerceros->setObjectName(QStringLiteral("PTerceros"));
    auto* pagina = new QWidget(PTerceros);
    pagina->setObjectName(QStringLiteral("TabLineas"));
    CreaRejillas(pagina);
    PTerceros->addTab(pagina, QStringLiteral("Lineas"));
    raiz->addWidget(PTerceros, 1);

    // The headers come a page at a time: the dataset's moves fetch the page they reach.
    NDocumentos->AlPrimero = [this](QObject*) {
        // Each move acts on the focused grid and only while its dataset is browsing, so a
        // navigator button never leaves a row half typed.
        if (TIBGridGet* g = RejillaActiva(); g && EnConsulta(*g->DataGet())) g->DataGet()->Primero();
    };
    NDocumentos->AlAnterior = [this](QObject*) {
        if (TIBGridGet* g = RejillaActiva(); g && EnConsulta(*g->DataGet())) g->DataGet()->Anterior();
    };
    NDocumentos->AlSiguiente = [this](QObject*) {
        if (TIBGridGet* g = RejillaActiva(); g && EnConsulta(*g->DataGet())) g->DataGet()->Siguiente();
    };
    NDocumentos->AlUltimo = [this](QObject*) {
        if (TIBGridGet* g = RejillaActiva(); g && EnConsulta(*g->DataGet())) g->DataGet()->Ultimo();
    };
    NDocumentos->AlEditar = [this](QObject*) {
        if (TIBGridGet* g = RejillaActiva(); g && EnConsulta(*g->DataGet())) g->EditaLinea();
    };
    NDocumentos->AlInsertar = [this](QObject*) {
        if (TIBGridGet* g = RejillaActiva(); g && EnConsulta(*g->DataGet())) g->InsertaLinea();
    };
    // Deleting goes straight to the grid, without the browse check the other buttons make.
    NDocumentos->AlBorrar = [this](QObject*) {
        if (TIBGridGet* g = RejillaActiva()) g->BorraRegistro();
    };
    NDocumentos->AlBuscar = [this](QObject*) { NDocumentosAlBuscar(); };
    NDocumentos->AlImprimir = [this](QObject*) { ImprimeTercero(); };
    NDocumentos->Loaded();
    connect(SBEntrarLinea, &QToolButton::clicked, this, [this] { SBEntrarLineaClick(); });
    connect(SBEntrarSalida, &QToolButton::clicked, this, [this] { SBEntrarSalidaClick(); });
    auto* buscar = new QShortcut(QKeySequence(QStringLiteral("Ctrl+B")), this);
    connect(buscar, &QShortcut::activated, this, [this] { NDocumentosAlBuscar(); });
    auto* imprimir = new QShortcut(QKeySequence(QStringLiteral("Ctrl+I")), this);
    connect(imprimir, &QShortcut::activated, this, [this] { ImprimeTercero(); });
}

void THTERCEROS::CreaRejillas(QWidget* pagina) {
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    // Each grid reads its dataset through its own FuenteDatos, parented to the window.
    SCabTerceros = new FuenteDatos(this);
    SCabTerceros->setDataSet(&Cabeceras());
    SLinTerceros = new FuenteDatos(this);
    SLinTerceros->setDataSet(&Lineas());

    BCabTerceros = new TIBGridGet(pagina);
    BCabTerceros->setObjectName(QStringLiteral("BCabTerceros"));
    BCabTerceros->SetDataSource(SCabTerceros);
    BCabTerceros->Columns.Add(QStringLiteral("Salida"), QStringLiteral("Salida"), 80);
    BCabTerceros->Columns.Add(QStringLiteral("Entrada"), QStringLiteral("Entrada"), 80)->SetVisible(false);
    BCabTerceros->Columns.Add(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 60);
    BCabTerceros->Columns.Add(QStringLiteral("Codigo"), QStringLiteral("Código"), 80);
    BCabTerceros->Columns.Add(QStringLiteral("Denominacion"), QStringLiteral("Denominación"), 360)->ReadOnly = true;
    BCabTerceros->Columns.Add(QStringLiteral("Parada"), QStringLiteral("*"), 24);
    BCabTerceros->TipoInsercion = tiInsert;
    BCabTerceros->TipoEdicion = teRapida;
    BCabTerceros->CancelaAlDesenfocar = true;
    BCabTerceros->SetOptions(BCabTerceros->Options() | dgMultiSelect);
    BCabTerceros->Loaded();

    BLinTerceros = new TIBGridGet(pagina);
    BLinTerceros->setObjectName(QStringLiteral("BLinTerceros"));
    BLinTerceros->SetDataSource(SLinTerceros);
    BLinTerceros->Columns.Add(QStringLiteral("Articulo"), QStringLiteral("Articulo"), 120);
    BLinTerceros->Columns.Add(QStringLiteral("Denominacion"), QStringLiteral("Denominación"), 280)->ReadOnly = true;
    BLinTerceros->Columns.Add(QStringLiteral("Cliente"), QStringLiteral("Cliente"), 80);
    BLinTerceros->Columns.Add(QStringLiteral("Nombre"), QStringLiteral("Nombre"), 220)->ReadOnly = true;
    BLinTerceros->Columns.Add(QStringLiteral("Unidades"), QStringLiteral("Salidas"), 90);
    BLinTerceros->Columns.Add(QStringLiteral("Entradas"), QStringLiteral("Entradas"), 90);
    BLinTerceros->Columns.Add(QStringLiteral("Parada"), QStringLiteral("*"), 24);
    BLinTerceros->TipoInsercion = tiAppend;
    BLinTerceros->TipoEdicion = teRapida;
    BLinTerceros->InsertaAutomatic = true;
    BLinTerceros->SetOptions(BLinTerceros->Options() | dgMultiSelect);
    BLinTerceros->Loaded();
    BCabTerceros->InsertaOtroBrowse = BLinTerceros;

    v->addWidget(BCabTerceros, 2);
    v->addWidget(BLinTerceros, 3);

    // The numbers the header had when its edit began, passed to ValidaNumero so an edited row can
    // keep its own number. After an insert they are empty.
    BCabTerceros->AlEditar = [this](QObject*) {
        salidaEdicion_ = Cabeceras().fieldByName(QStringLiteral("Salida")).asString().trimmed();
        entradaEdicion_ = Cabeceras().fieldByName(QStringLiteral("Entrada")).asString().trimmed();
    };
    BCabTerceros->DespuesInsertar = [this](QObject*) {
        salidaEdicion_.clear();
        entradaEdicion_.clear();
    };
    // The typed text is in the field by now; it is read from there.
    BCabTerceros->AlValidarCampo = [this](QObject*, const QString& campo, double&, int entero, const QString&) {
        // Field names arrive in upper case and the field is read by its mixed-case name. CODIGO is
        // checked on the integer argument instead of the text. Any refusal clears the grid's Valid
        // flag.
        const auto texto = [this](const char* c) { return Cabeceras().fieldByName(QLatin1String(c)).asString(); };
        bool valido = true;
        if (campo == QLatin1String("CODIGO")) valido = ValidaProveedor(entero);
        if (campo == QLatin1String("SALIDA")) valido = ValidaSalida(texto("Salida"));
        if (campo == QLatin1String("ENTRADA")) valido = ValidaEntrada(texto("Entrada"));
        if (campo == QLatin1String("FECHA")) valido = ValidaFecha(texto("Fecha"));
        if (!valido) BCabTerceros->Valid = false;
    };
    BCabTerceros->AntesValidarRegistro = [this](QObject*) { BCabTercerosAntesValidarRegistro(); };
    // cabeceraFallida_ comes from BCabTercerosAntesValidarRegistro, which must run before this
    // post for the flag to be current.
    BCabTerceros->AlPost = [this](QObject*) {
        if (cabeceraFallida_) throw Rechazada();
        GrabaCabecera();
    };
    // Entering the header grid clears the lines' selection, so a later copy or cut does not use
    // rows picked earlier.
    BCabTerceros->OnEnter = [this](QObject*) {
        BLinTerceros->ClearSelectedRows();
        BLinTerceros->viewport()->update();
    };

    BLinTerceros->AlValidarCampo = [this](QObject*, const QString& campo, double&, int entero, const QString&) {
        // ARTICULO is checked on the field's text, and CLIENTE on the integer argument.
        bool valido = true;
        if (campo == QLatin1String("ARTICULO"))
            valido = ValidaArticulo(Lineas().fieldByName(QStringLiteral("Articulo")).asString());
        if (campo == QLatin1String("CLIENTE")) valido = ValidaCliente(entero);
        if (!valido) BLinTerceros->Valid = false;
    };
    BLinTerceros->AntesValidarRegistro = [this](QObject*) { BLinTercerosAntesValidarRegistro(); };
    BLinTerceros->AlPost = [this](QObject*) {
        if (lineaFallida_) throw Rechazada();
        GrabaLinea();
    };
    BLinTerceros->AlCopiarLineas = [this](QObject*) { BLinTercerosAlCopiarLineas(); };
    BLinTerceros->AlCortarLineas = [this](QObject*) { BLinTercerosAlCortarLineas(); };
    BLinTerceros->AlPegarLineas = [](QObject*) {};  // nothing is pasted into this screen
    // Escape and Delete on both grids pass through eventFilter first.
    for (TIBGridGet* g : {BCabTerceros, BLinTerceros}) g->installEventFilter(this);
}

// Browse means no row is being inserted or edited; most handlers act only then.
bool THTERCEROS::EnConsulta(const TIBDataGet& d) const { return d.state() == fb::DataSetState::Browse; }

// The lines grid counts only while it has focus. In every other case, including focus elsewhere in
// the window, the header grid is returned.
TIBGridGet* THTERCEROS::RejillaActiva() const {
    if (BLinTerceros->hasFocus()) return BLinTerceros;
    return BCabTerceros;
}

// NDocumentosAlBuscar stores the chosen Salida in SalidaBusqueda, so this reload starts at the
// last document searched for.
void THTERCEROS::CargaTerceros() { CargaDesde(DMProdu().SalidaBusqueda.trimmed()); }

void THTERCEROS::CargaDesde(const QString& desde) {
    TIBDataGet& c = Cabeceras();
    TIBDataGet& l = Lineas();
    // Both datasets are closed, lines first, before the header query changes. Through the master
    // link the lines then follow the current header.
    l.close();
    c.close();
    l.setMaster(&c);
    AsignaSentencia(c, S::SentenciaCabeceras(desde, TAp().Periodo));
    // A page at a time: the boundary probes of the pages read the period from the dataset.
    c.Periodo = TAp().Periodo;
    c.AbrePaginado();
    if (!c.active()) return;  // the dataset has told its failure
    if (desde.isEmpty()) c.Ultimo();  // the latest documents
    c.GuardaTope();
    // The lines query is set and opened only after the headers opened, so it follows a positioned
    // header.
    S::AsignaLineas(l);
    l.open();
}

bool THTERCEROS::ValidaProveedor(int Codigo) {
    fb::Field& codigo = Cabeceras().fieldByName(QStringLiteral("Codigo"));
    // A code of 0 opens the search, and the chosen supplier is written back into Codigo. A cancel
    // or a result of 0 refuses the field. For example, with code 0 and supplier 120 picked, Codigo
    // becomes 120 and the name lookup runs on 120. If the lookup command fails, Denominacion is
    // left untouched. If no name is found, it is cleared and a warning is shown.
    int c = Codigo;
    if (c == 0) {
        const auto r = BuscaTipo(Busca, 3);
        c = r ? r->ProveedorBusqueda : 0;
        codigo.setValue(c);
        if (c == 0) return false;
    }
    std::optional<QString> nombre;
    if (!shell::EjecutaComando(lcStock, "Terceros, ValidaProveedor", [&] { nombre = S::NombreProveedor(c); }))
        return false;
    Cabeceras().fieldByName(QStringLiteral("Denominacion")).setValue(nombre.value_or(QString()));
    if (!nombre) {
        core::mensaje(core::TipoMensaje::Aviso, S::kCodigoNoCorrecto);
        return false;
    }
    return true;
}

bool THTERCEROS::ValidaSalida(const QString& Valor) {
    // Salida is required. On a new row, today's short date goes into Fecha before the number is
    // checked. A refusal's message goes to the grid, while an accepted number is stored in the
    // form ValidaNumero returns.
    if (Valor.trimmed().isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, S::kObligatorioSalida);
        return false;
    }
    const bool nuevo = Cabeceras().state() == fb::DataSetState::Insert;
    if (nuevo) Cabeceras().fieldByName(QStringLiteral("Fecha")).setString(S::FechaCorta(core::Reloj::hoy()));
    const S::Numero n = Reglas().ValidaNumero(S::Serie::Salida, Valor, nuevo, salidaEdicion_);
    if (!n.Valido) {
        BCabTerceros->MensajeValidacion = n.Mensaje;
        return false;
    }
    Cabeceras().fieldByName(QStringLiteral("Salida")).setString(n.Valor);
    return true;
}

bool THTERCEROS::ValidaEntrada(const QString& Valor) {
    // Unlike Salida, an empty Entrada is accepted as it is. Any other value follows the
    // ValidaSalida steps on the Entrada series.
    if (Valor.trimmed().isEmpty()) return true;
    const bool nuevo = Cabeceras().state() == fb::DataSetState::Insert;
    if (nuevo) Cabeceras().fieldByName(QStringLiteral("Fecha")).setString(S::FechaCorta(core::Reloj::hoy()));
    const S::Numero n = Reglas().ValidaNumero(S::Serie::Entrada, Valor, nuevo, entradaEdicion_);
    if (!n.Valido) {
        BCabTerceros->MensajeValidacion = n.Mensaje;
        return false;
    }
    Cabeceras().fieldByName(QStringLiteral("Entrada")).setString(n.Valor);
    return true;
}

bool THTERCEROS::ValidaFecha(const QString& Valor) {
    // Slashes are dropped before the period completes the date, so 12/03 and 1203 read alike. Only
    // a check is made here: the field keeps what was typed.
    QString t = Valor.trimmed();
    t.remove(u'/');
    if (S::FechaCompleta(t, TAp().Periodo).isValid()) return true;
    BCabTerceros->MensajeValidacion = S::kFechaIncorrecta;
    return false;
}

void THTERCEROS::BCabTercerosAntesValidarRegistro() {
    // Runs before every header post and sets the flag AlPost reads. The date is read again,
    // completed with the period and stored in one of two date fields.
    cabeceraFallida_ = false;
    TIBDataGet& c = Cabeceras();
    QString fechaTexto = c.fieldByName(QStringLiteral("Fecha")).asString().trimmed();
    fechaTexto.remove(u'/');
    const QDate fecha = S::FechaCompleta(fechaTexto, TAp().Periodo);
    if (!fecha.isValid()) {
        cabeceraFallida_ = true;
        core::mensaje(core::TipoMensaje::Aviso, S::kFechaIncorrecta);
        return;
    }
    const QString entrada = c.fieldByName(QStringLiteral("Entrada")).asString().trimmed();
    // With Entrada empty the date goes to FechaSalida, otherwise to FechaEntrada. For example,
    // Fecha 1203 with no Entrada sets FechaSalida.
    c.fieldByName(entrada.isEmpty() ? QStringLiteral("FechaSalida") : QStringLiteral("FechaEntrada")).setValue(fecha);
    if (c.state() != fb::DataSetState::Insert) return;
    // Only new rows get free numbers, a document key and the period, all in one command. A failure
    // anywhere in it marks the row refused.
    cabeceraFallida_ = !shell::EjecutaComando(lcStock, "Terceros, BCabTercerosAntesValidarRegistro", [&] {
        // Two workstations that took the same number end with consecutive ones.
        const QString e = Reglas().NumeroLibre(S::Serie::Entrada, entrada);
        const QString s =
            Reglas().NumeroLibre(S::Serie::Salida, c.fieldByName(QStringLiteral("Salida")).asString().trimmed());
        const double documento = Reglas().NuevoDocumento();
        c.fieldByName(QStringLiteral("Documento")).setValue(documento);
        c.fieldByName(QStringLiteral("Entrada")).setString(e);
        c.fieldByName(QStringLiteral("Salida")).setString(s);
        c.fieldByName(QStringLiteral("Periodo")).setString(TAp().Periodo);
    });
}

void THTERCEROS::ColumnaDenominacion(bool editable) {
    // Nothing happens if Items returns no column. The columns are refreshed so the grid applies
    // the new read-only state.
    if (TColumn* col = BLinTerceros->Columns.Items(BLinTerceros->IndiceColumna(QStringLiteral("Denominacion")))) {
        col->ReadOnly = !editable;
        BLinTerceros->RefrescaColumnas();
    }
}

bool THTERCEROS::ValidaArticulo(const QString& Valor) {
    // Reset to read-only on every check, so an editable name left by a wildcard does not carry
    // over to the next article.
    ColumnaDenominacion(false);
    TIBDataGet& l = Lineas();
    QString codigo = Valor.trimmed();
    // An empty code opens the article search, and the chosen code is written back into Articulo. A
    // cancel refuses the field.
    if (codigo.isEmpty()) {
        const auto r = BuscaTipo(Busca, 2);
        codigo = r ? r->CodigoBusqueda.texto().trimmed() : QString();
        l.fieldByName(QStringLiteral("Articulo")).setString(codigo);
        if (codigo.isEmpty()) return false;
    }
    std::optional<QString> nombre;
    if (!shell::EjecutaComando(lcStock, "Terceros, ValidaArticulo", [&] { nombre = S::NombreArticulo(codigo); }))
        return false;
    fb::Field& denominacion = l.fieldByName(QStringLiteral("Denominacion"));
    // The name is filled only on an insert; an edited row keeps its stored name. Either way, an
    // empty name refuses the row.
    if (l.state() == fb::DataSetState::Insert) denominacion.setValue(nombre.value_or(QString()));
    if (denominacion.asString().trimmed().isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, S::kCodigoNoCorrecto);
        return false;
    }
    // For a wildcard article the name column becomes editable.
    if (S::EsComodin(codigo, denominacion.asString())) ColumnaDenominacion(true);
    return true;
}

bool THTERCEROS::ValidaCliente(int Codigo) {
    TIBDataGet& l = Lineas();
    // Follows the ValidaProveedor steps on the lines. A code of 0 searches and writes the customer
    // into Cliente, and Nombre takes the name found or is cleared.
    int c = Codigo;
    if (c == 0) {
        const auto r = BuscaTipo(Busca, 0);
        c = r ? r->ClienteBusqueda : 0;
        l.fieldByName(QStringLiteral("Cliente")).setValue(c);
        if (c == 0) return false;
    }
    std::optional<QString> nombre;
    if (!shell::EjecutaComando(lcStock, "Terceros, ValidaCliente", [&] { nombre = S::NombreCliente(c); })) return false;
    l.fieldByName(QStringLiteral("Nombre")).setValue(nombre.value_or(QString()));
    if (!nombre) {
        core::mensaje(core::TipoMensaje::Aviso, S::kCodigoNoCorrecto);
        return false;
    }
    return true;
}

void THTERCEROS::BLinTercerosAntesValidarRegistro() {
    // Only inserts get keys. A key the grid released (OrdenLiberado non-zero) is used before a new
    // one is asked for. The line takes the current header's Documento and the period. Any
    // exception is logged and shown, and the flag makes AlPost throw Rechazada.
    lineaFallida_ = false;
    TIBDataGet& l = Lineas();
    if (l.state() != fb::DataSetState::Insert) return;
    try {
        const double primario = BLinTerceros->OrdenLiberado != 0 ? BLinTerceros->OrdenLiberado : Reglas().NuevaLinea();
        l.fieldByName(QStringLiteral("Primario")).setValue(primario);
        l.fieldByName(QStringLiteral("Documento"))
            .setValue(Cabeceras().fieldByName(QStringLiteral("Documento")).value());
        l.fieldByName(QStringLiteral("Periodo")).setString(TAp().Periodo);
    } catch (const std::exception& e) {
        lineaFallida_ = true;
        qCWarning(lcStock) << "Línea de terceros sin clave:" << e.what();
        core::mensaje(core::TipoMensaje::Error, S::kErrorLineas);
    }
}

namespace {

// The working date of the returns; today when it does not read as a date.
QDate FechaEntradas() {
    const QDate d = FechasCompras::Completa(TAp().FechaTrabajo.texto(), TAp().Periodo);
    return d.isValid() ? d : core::Reloj::hoy();
}

}  // namespace

void THTERCEROS::SBEntrarLineaClick() {
    TIBDataGet& l = Lineas();
    if (!l.active() || l.isEmpty() || !EnConsulta(l)) return;
    // The key is read before the command so that, after the refresh, locate can put the cursor
    // back on the same line.
    const double primario = l.fieldByName(QStringLiteral("Primario")).asFloat();
    shell::EjecutaComando(lcStock, "Terceros, SBEntrarLineaClick", [&] {
        S::EntraLinea(primario, FechaEntradas());
        l.refresh();
        l.locate(QStringLiteral("Primario"), primario);
    });
}

void THTERCEROS::SBEntrarSalidaClick() {
    TIBDataGet& c = Cabeceras();
    TIBDataGet& l = Lineas();
    // Both datasets must be browsing, so neither a header nor a line is being typed. After the
    // whole document is returned, the lines are refreshed and the cursor goes to the first one.
    if (!c.active() || c.isEmpty() || !EnConsulta(c) || !EnConsulta(l)) return;
    const double documento = c.fieldByName(QStringLiteral("Documento")).asFloat();
    shell::EjecutaComando(lcStock, "Terceros, SBEntrarSalidaClick", [&] {
        S::EntraDocumento(documento, FechaEntradas());
        l.refresh();
        l.first();
    });
}

void THTERCEROS::BLinTercerosAlCopiarLineas() {
    // The shared row clipboard in TAp is emptied first, so an early return leaves it empty. Each
    // selected bookmark is visited and written as text, and then the cursor goes back to where it
    // was.
    QStringList& copiadas = TAp().PortapapelesFilas;
    copiadas.clear();
    TIBDataGet& l = Lineas();
    if (!l.active() || !EnConsulta(l)) return;
    const int vuelta = l.bookmark();
    for (int marca : BLinTerceros->SelectedRows()) {
        l.gotoBookmark(marca);
        copiadas << S::TextoLinea(l);
    }
    l.gotoBookmark(vuelta);
}

void THTERCEROS::BLinTercerosAlCortarLineas() {
    // Copies first, then collects Primario keys from the same selection. The deletion and refresh
    // run between Congela and Descongela, and the selection is cleared afterwards.
    TIBDataGet& l = Lineas();
    if (!l.active() || !EnConsulta(l)) return;
    BLinTercerosAlCopiarLineas();
    std::vector<double> claves;
    for (int marca : BLinTerceros->SelectedRows()) {
        l.gotoBookmark(marca);
        claves.push_back(l.fieldByName(QStringLiteral("Primario")).asFloat());
    }
    BLinTerceros->Congela();
    shell::EjecutaComando(lcStock, "Terceros, BLinTercerosAlCortarLineas", [&] {
        S::BorraLineas(claves);
        l.refresh();
    });
    BLinTerceros->Descongela();
    BLinTerceros->ClearSelectedRows();
}

void THTERCEROS::NDocumentosAlBuscar() {
    // Works only from the header grid with nothing typed. A cancelled search changes nothing;
    // otherwise the list is reloaded from the chosen Salida.
    if (!EnConsulta(Cabeceras()) || !EnConsulta(Lineas())) return;
    if (RejillaActiva() != BCabTerceros) return;
    PeticionBusqueda p;
    p.TipoBusqueda = 87;
    const auto r = Busca ? Busca(p) : std::nullopt;
    if (!r) return;
    DMProdu().SalidaBusqueda = r->SalidaBusqueda.texto().trimmed();
    shell::EjecutaComando(lcStock, "Terceros, CargaTerceros", [this] { CargaTerceros(); });
}

void THTERCEROS::ImprimeTercero() {
    TIBDataGet& c = Cabeceras();
    if (!c.active() || c.isEmpty() || !EnConsulta(c)) return;
    // The document key is kept in documentoImpreso_ before the command starts. ImprimeDiseno is
    // called only when the hook is set.
    documentoImpreso_ = c.fieldByName(QStringLiteral("Documento")).asFloat();
    const QString salida = c.fieldByName(QStringLiteral("Salida")).asString();
    shell::EjecutaComando(lcStock, "Terceros, ImprimeTercero", [&] {
        ImpresionTerceros impresion;
        if (!impresion.Prepara(documentoImpreso_, salida, TAp().Periodo)) return;  // no design: nothing printed
        if (ImprimeDiseno) ImprimeDiseno(impresion);
    });
}

bool THTERCEROS::Escape(QWidget* foco) {
    // On a browsing header grid Esc closes the window. On a browsing lines grid it prints the
    // document and moves focus to the headers. While a row is typed it returns false, and the grid
    // gets the key.
    if (foco == BCabTerceros && EnConsulta(Cabeceras())) {
        close();
        return true;
    }
    if (foco == BLinTerceros && EnConsulta(Lineas())) {
        ImprimeTercero();
        BCabTerceros->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

bool THTERCEROS::eventFilter(QObject* objeto, QEvent* e) {
    // Only unmodified Escape and Delete on the two grids are taken here, and Delete only while
    // browsing. Everything else goes on to the grid.
    if (e->type() == QEvent::KeyPress && (objeto == BCabTerceros || objeto == BLinTerceros)) {
        auto* k = static_cast<QKeyEvent*>(e);
        auto* g = static_cast<TIBGridGet*>(objeto);
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier && Escape(g)) return true;
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier && EnConsulta(*g->DataGet())) {
            g->BorraRegistro();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, e);
}

void THTERCEROS::GrabaCabecera() {
    TIBDataGet& c = Cabeceras();
    // Reglas builds the row from the dataset, and the service writes it.
    const negocio::FilaTecleada cabecera = Reglas().CabeceraTecleada(c);
    // A failure leaves the row as typed, to be put right or cancelled.
    S::GrabaCabecera(cabecera);
    // ReleeEn returning true means the row was read again in place. Otherwise the list is loaded
    // from the row's Salida, and the cursor is set on its Documento.
    if (negocio::ReleeEn(c, QStringLiteral("Documento"), cabecera.Clave)) return;
    // Off the page shown: the list starts again at it, so that its lines go to it.
    CargaDesde(cabecera.Valor(QStringLiteral("Salida")).asString().trimmed());
    c.locate(QStringLiteral("Documento"), cabecera.Clave);
}

void THTERCEROS::GrabaLinea() {
    TIBDataGet& l = Lineas();
    // Lines need no reload, only ReleeEn on Primario after the write.
    const negocio::FilaTecleada linea = Reglas().LineaTecleada(l);
    S::GrabaLinea(linea);
    negocio::ReleeEn(l, QStringLiteral("Primario"), linea.Clave);
}

void THTERCEROS::closeEvent(QCloseEvent* e) {
    // A row being typed is the user's to keep or drop; a save that fails keeps the window open.
    for (TIBGridGet* g : {BLinTerceros, BCabTerceros}) {
        // Grids not editing are skipped. On Yes, a failed save or a row still in edit stops the
        // close; on No, the edit is cancelled.
        if (!g->Editando()) continue;
        if (core::mensaje(core::TipoMensaje::Confirmacion, negocio::kGrabarCambios, core::Botones::SiNo) ==
            core::Respuesta::Si) {
            if (!g->GrabaLinea() || g->Editando()) {
                e->ignore();
                return;
            }
        } else {
            g->CancelaEdicion();
        }
    }
    // Cleared here as well as in the destructor, so Instancia stops returning this window as soon
    // as its close goes ahead.
    if (abierta == this) abierta = nullptr;
    QWidget::closeEvent(e);
}

void RegistraTHTERCEROS() { RegistroFormularios::instancia().RegistraUnica<THTERCEROS>(QStringLiteral("THTERCEROS")); }
