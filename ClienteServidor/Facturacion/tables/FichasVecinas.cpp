/*
 * Builds the tables' cards that sit outside the plain code families and registers them by class
 * name. THCHICOS is an integer-code card with a data page, a picture and a fill-from-last-data
 * button. FichaCodigoTexto is the base for text keys: its Tabla supplies the table, key, fixed
 * length, prefix, normalisation and messages used by CodigoGrabacion, SalidaCodigo, Valida and
 * Pasos. THMAESTROCUENTAS, THNUEVOPLAN and THREMUNERACIONES are built on it. THFORMATOPRO stands
 * directly on FichaFamilia, with the number Primario as its key, and TLREMUNERACIONES is a plain
 * read-only list dialog. After a save, each card's Grabado leaves its key in a DMFactu search
 * field.
 */
#include "ClienteServidor/Facturacion/tables/FichasVecinas.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMDCalidad.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TGrafico.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTASComun.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/RemuneracionesPendientes.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/Televenta.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

using consultas::PrimeraFila;

// ---------------------------------------------------------------------------------------------
// Children

// The pictures of the cards, under the card's code.
const QString THCHICOS::TipoFoto = QStringLiteral("Chicos");


// Describe is called without existence or generation callbacks.
THCHICOS::THCHICOS(QWidget* parent)
    : FichaCodigoEntero(DMTablas().FChicos, QStringLiteral("HCHICOS"),
                        Describe("Chicos", "CodigoChico", "Código Chico ya Existe ...", "Nombre InCorrecto ...",
                                 "Código InCorrecto ..."),
                        parent) {
    setWindowTitle(QStringLiteral("Mantenimiento Chicos/as"));
    // The chooser is a replaceable member that BUltimaFotoClick calls. Here it opens a file
    // dialog, which returns an empty string when cancelled.
    EligeImagen = [](QWidget* padre) {
        return QFileDialog::getOpenFileName(padre, QString(), QString(),
                                            QStringLiteral("Imágenes (*.bmp *.jpg *.jpeg *.png *.gif)"));
    };
    CampoPanel("ECodigo", QStringLiteral("CodigoChico"), QStringLiteral("Código"), 90);
    // As the second panel field, ENombre becomes EDenominacion, so the missing-name refusal in
    // Valida focuses it.
    CampoPanel("ENombre", QStringLiteral("Nombre"), QStringLiteral("Denominación"));
    QWidget* datos = Pagina("TDatos", QStringLiteral("Datos"));
    PaginaDatos = datos;
    // Each pair is a column and its caption, and the field is named "E" plus the column, such as
    // "EDireccion". The empty captions make Observaciones2 to 4 caption-less lines under
    // Observaciones.
    const std::pair<const char*, const char*> campos[] = {
        {"Direccion", "Direccion"},
        {"Postal", "Postal"},
        {"Poblacion", "Población"},
        {"Provincia", "Provincia"},
        {"Pais", "Pais"},
        {"Telefono", "Teléfono"},
        {"Movil", "Móvil"},
        {"EMail", "EMail"},
        {"Nacimiento", "Nacimiento"},
        {"Colegio", "Colegio"},
        {"NombrePapa", "Papá"},
        {"DNIPapa", "DNIPapa"},
        {"MovilPapa", "Móvil Papá"},
        {"NombreMama", "Mamá"},
        {"DNIMama", "DNI Mamá"},
        {"MovilMama", "Móvil Mamá"},
        {"Observaciones1", "Observaciones"},
        {"Observaciones2", ""},
        {"Observaciones3", ""},
        {"Observaciones4", ""},
    };
    for (const auto& [columna, titulo] : campos) {
        const QByteArray nombre = QByteArray("E") + columna;
        // Each field goes into the next row of the page grid, in column 1.
        Campo(datos, nombre.constData(), QString::fromLatin1(columna), QString::fromUtf8(titulo));
    }
    IFotografia = new QLabel(datos);
    IFotografia->setObjectName(QStringLiteral("CGrafico"));
    IFotografia->setFixedSize(150, 190);
    IFotografia->setFrameShape(QFrame::Box);
    IFotografia->setScaledContents(true);
    BUltimaFoto = new QPushButton(QStringLiteral("Última Foto F12"), datos);
    BUltimaFoto->setObjectName(QStringLiteral("BUltimaFoto"));
    BUltimaFoto->setAutoDefault(false);
    SBTraerUltimos = new QToolButton(this);
    SBTraerUltimos->setObjectName(QStringLiteral("SBTraerUltimos"));
    SBTraerUltimos->setText(QStringLiteral("..."));
    SBTraerUltimos->setToolTip(QStringLiteral("Traer Últimos Datos"));
    // With no focus, tabbing through the data page skips the tool button.
    SBTraerUltimos->setFocusPolicy(Qt::NoFocus);
    if (QGridLayout* g = Rejilla(datos)) {
        // Beside every field, so that the picture does not spread the rows apart.
        const int filas = g->rowCount();
        // The picture spans rows 1 to 8 of column 2, its button sits under it in row 9, and the
        // tool button sits in row 0 of the same column.
        g->addWidget(IFotografia, 1, 2, 8, 1, Qt::AlignTop);
        g->addWidget(BUltimaFoto, 9, 2, Qt::AlignTop);
        g->addWidget(SBTraerUltimos, 0, 2, Qt::AlignLeft);
        g->setRowStretch(filas, 1);
    }
    connect(BUltimaFoto, &QPushButton::clicked, this, &THCHICOS::BUltimaFotoClick);
    connect(SBTraerUltimos, &QToolButton::clicked, this, &THCHICOS::SBTraerUltimosClick);
    CreaFin(QStringLiteral("Grabar"));
    // "Identificador" shows the data page without focusing any control. "Fin" carries no page, so
    // its action does nothing.
    CreaMenu(QStringLiteral("&Menu"), {{QStringLiteral("Identificador"), datos}, {QStringLiteral("Fin")}});
    // End jumps to "Fin" on this card.
    FinConEnd = true;
    Termina();
}

void THCHICOS::SBTraerUltimosClick() {
    // Only a new row is filled from the last data.
    if (!Insertando()) return;
    try {
        // Values and column names pair up by index: value i goes to the column kDatosUltimos[i].
        // This relies on kDatosUltimos having at least as many names as there are values.
        const std::vector<QString> datos = Televenta::UltimosDatosFicha(DMFactu().DataFactu);
        TIBDataGet& d = Conjunto();
        for (size_t i = 0; i < datos.size(); ++i)
            d.fieldByName(QLatin1String(Televenta::kDatosUltimos[i])).setString(datos[i]);
    } catch (const std::exception& e) {
        qCWarning(lcTablas) << "Traer últimos datos:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

void THCHICOS::BUltimaFotoClick() {
    // With no chooser, or a cancelled dialog, nothing changes.
    const QString fichero = EligeImagen ? EligeImagen(this) : QString();
    if (fichero.isEmpty()) return;
    const QPixmap foto(fichero);
    if (foto.isNull()) return;  // not a picture: nothing is stored
    // The file is only remembered here. Grabado stores it once the card itself has been saved.
    FicheroFoto = fichero;
    IFotografia->setPixmap(foto);
}

bool THCHICOS::TeclaFicha(QObject* destino, QKeyEvent& tecla) {
    // F12 is handled before the base, so it works from any page of the card. Returning true
    // consumes the key.
    if (tecla.key() == Qt::Key_F12) {
        BUltimaFotoClick();
        return true;
    }
    return FichaCodigoEntero::TeclaFicha(destino, tecla);
}

void THCHICOS::CargaFotografia() {
    // The picture is cleared first, so a row with no stored picture shows none.
    IFotografia->clear();
    const QString codigo = QString::number(
        FuncionesTexto::TextoToEntero(Conjunto().fieldByName(QStringLiteral("CodigoChico")).asString()));
    // When the key reads as 0, the lookup is skipped.
    if (codigo == QLatin1String("0")) return;
    std::unique_ptr<TGrafico> grafico;
    QString tipo, fichero;
    // A failed read or a missing graphic leaves the picture cleared.
    if (!DMProcesos().LeeGrafico(TipoFoto, codigo, grafico, tipo, fichero) || !grafico) return;
    IFotografia->setPixmap(QPixmap::fromImage(grafico->Imagen));
}

// This card's name column is Nombre, not Denominacion. Only the name and a non-empty key are
// checked here.
bool THCHICOS::Valida() {
    const TIBDataGet& d = Conjunto();
    if (d.fieldByName(QStringLiteral("Nombre")).asString().trimmed().isEmpty())
        return Rehusa(tabla_.sinNombre, nullptr, EDenominacion);
    if (d.fieldByName(tabla_.clave).asString().trimmed().isEmpty()) return Rehusa(tabla_.sinCodigo, nullptr, ECodigo);
    return true;
}

PasosGrabacion THCHICOS::Pasos() {
    // Starts from the base steps and replaces only the repositioning, because Chicos keeps its
    // name in Nombre.
    PasosGrabacion p = FichaCodigoEntero::Pasos();
    p.reposicion = [](const QString&) {
        return QStringList{QStringLiteral("select * from Chicos"), QStringLiteral("where Nombre is not null"),
                           QStringLiteral("  and CodigoChico >= :InCodigo"), QStringLiteral("Order By CodigoChico")};
    };
    return p;
}

void THCHICOS::Grabado(const QString& codigo) {
    // The search code is set before the picture is handled, so a picture failure does not touch
    // it.
    DMFactu().EnteroBusqueda = codigo.toInt();
    // The card is saved whatever becomes of its picture.
    if (FicheroFoto.isEmpty()) return;
    try {
        if (!DMProcesos().GrabaGrafico(TipoFoto, codigo, true, FicheroFoto))
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Foto NO Grabada ..."));
    } catch (const std::exception& e) {
        qCWarning(lcTablas) << "Foto de la ficha" << codigo << ":" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

// ---------------------------------------------------------------------------------------------
// Text keys

FichaCodigoTexto::FichaCodigoTexto(TIBDataGet& conjunto, const QString& objeto, Tabla tabla, QWidget* parent)
    : FichaFamilia(conjunto, objeto, parent), tabla_(std::move(tabla)) {}

// The key is trimmed and then passed through the table's normaliza, when it has one.
QString FichaCodigoTexto::CodigoGrabacion() {
    const QString t = Conjunto().fieldByName(tabla_.clave).asString().trimmed();
    return tabla_.normaliza ? tabla_.normaliza(t) : t;
}

// Leaving the code of a new row shows it as it will be kept.
void FichaCodigoTexto::SalidaCodigo() {
    // An existing row's key is left as it was, and the column is written only when the normalised
    // code differs.
    if (!Insertando()) return;
    fb::Field& clave = Conjunto().fieldByName(tabla_.clave);
    const QString codigo = CodigoGrabacion();
    if (codigo != clave.asString()) clave.setString(codigo);
}

// The checks run in order: name, then the code's shape, then a duplicate on insert. The first
// failure is told and focuses its field.
bool FichaCodigoTexto::Valida() {
    if (Conjunto().fieldByName(QStringLiteral("Denominacion")).asString().trimmed().isEmpty())
        return Rehusa(tabla_.sinNombre, nullptr, EDenominacion);
    const QString codigo = CodigoGrabacion();
    // The code is checked after normalisation. A longitud of 0 turns off the length check. For
    // THREMUNERACIONES, with a length of 9 and the prefix "465", "465000012" passes, and
    // "430000001" fails on its prefix.
    if (codigo.isEmpty() || (tabla_.longitud > 0 && codigo.size() != tabla_.longitud) ||
        !codigo.startsWith(tabla_.prefijo))
        return Rehusa(tabla_.sinCodigo, nullptr, ECodigo);
    // Only a new row is checked for an existing code; an edited row keeps its own code.
    if (Insertando() && codigostabla::ExisteTexto(tabla_.nombre, tabla_.clave, codigo))
        return Rehusa(tabla_.yaExiste, nullptr, ECodigo);
    return true;
}

PasosGrabacion FichaCodigoTexto::Pasos() {
    PasosGrabacion p;
    // The save works on the table's key column, with reselection and repositioning by that key.
    p.campoClave = tabla_.clave;
    PasosPorClave(p, tabla_.nombre, tabla_.clave);
    return p;
}

void FichaCodigoTexto::Grabado(const QString& codigo) {
    // The text code is stored as its integer value.
    DMFactu().EnteroBusqueda = FuncionesTexto::TextoToEntero(codigo);
}

namespace {

// The prefix and normaliza are left at their defaults; a member that needs them sets them on the
// returned Tabla.
FichaCodigoTexto::Tabla Texto(const char* tabla, const char* clave, int longitud, const char* yaExiste,
                              const char* sinNombre, const char* sinCodigo) {
    FichaCodigoTexto::Tabla t;
    t.nombre = QString::fromLatin1(tabla);
    t.clave = QString::fromLatin1(clave);
    t.longitud = longitud;
    t.yaExiste = QString::fromUtf8(yaExiste);
    t.sinNombre = QString::fromUtf8(sinNombre);
    t.sinCodigo = QString::fromUtf8(sinCodigo);
    return t;
}

}  // namespace

THMAESTROCUENTAS::THMAESTROCUENTAS(QWidget* parent)
    : FichaCodigoTexto(DMFactu().FMaestroCuentas, QStringLiteral("HMAESTROCUENTAS"),
                       Texto("MaestroCuentas", "CodigoMaestro", 0, "Código Maestro ya Existe ...",
                             "Nombre Maestro Cuentas InCorrecto ...", "Código Maestro Cuentas InCorrecto ..."),
                       parent) {
    // The first two entries become ECodigo and EDenominacion. The widths of 60 and 90 fix the
    // short fields.
    MontaSencilla(QStringLiteral("Maestro Cuentas"), {{"ECodigo", "CodigoMaestro", "Código", 90},
                                                      {"EDenominacion", "Denominacion", "Denominación"},
                                                      {"EMasa", "Masa", "Masa", 60},
                                                      {"EGasto", "Gasto", "Gasto", 60},
                                                      {"ENuevo", "Nuevo", "Plan 2008", 90}});
}

THNUEVOPLAN::THNUEVOPLAN(QWidget* parent)
    : FichaCodigoTexto(DMConta().FNuevoPlan, QStringLiteral("HNUEVOPLAN"),
                       Texto("NuevoPlan", "Codigo", 0, "Código Plan ya Existe ...", "Nombre Cuenta Plan InCorrecto ...",
                             "Código Cuenta Plan InCorrecto ..."),
                       parent) {
    MontaSencilla(QStringLiteral("Nuevo Plan"), {{"ECodigo", "Codigo", "Código", 90},
                                                 {"EDenominacion", "Denominacion", "Denominación"},
                                                 {"EMasa", "Masa", "Masa", 60},
                                                 {"EGasto", "Gasto", "Gasto", 60},
                                                 {"EPyme", "Pyme", "Pyme", 60}});
}

THREMUNERACIONES::THREMUNERACIONES(QWidget* parent)
    : FichaCodigoTexto(
          DMVistas().VRemuneraciones, QStringLiteral("HREMUNERACIONES"),
          [] {
              // The Tabla is built inside a lambda so that its prefix and normalisation can be set
              // within the base initializer.
              FichaCodigoTexto::Tabla t =
                  Texto("VRemuneraciones", "CodigoCuentas", 9, "Codigo ya Existe ...",
                        "Nombre Remuneración InCorrecto ...", "Código Remuneración InCorrecto ...");
              t.prefijo = QStringLiteral("465");
              // As in the accounts: 5 to 8 characters are the ledger and a number.
              t.normaliza = [](const QString& c) {
                  return c.size() >= 5 && c.size() < 9 ? FuncionesTexto::FormateaDocumento(c) : c;
              };
              return t;
          }(),
          parent) {
    // Although it is named ECodigoRemuneraciones, the first panel field becomes ECodigo, and it
    // receives the code's exit hook.
    MontaSencilla(QStringLiteral("Remuneraciones"), {{"ECodigoRemuneraciones", "CodigoCuentas", "Cuenta", 110},
                                                     {"EDenominacion", "Denominacion", "Denominación"},
                                                     {"ENif", "Nif", "Nif", 120},
                                                     {"EDireccion", "Direccion", "Dirección"},
                                                     {"EPoblacion", "Poblacion", "Población"},
                                                     {"ETelefono", "Telefono", "Teléfono", 140},
                                                     {"EMovil", "Movil", "Móvil", 140},
                                                     {"EMail", "EMail", "EMail"}});
}

PasosGrabacion THREMUNERACIONES::Pasos() {
    PasosGrabacion p = FichaCodigoTexto::Pasos();
    // A new account takes its mass and expense from its ledger, as the accounts do.
    p.completa = [](TIBDataGet& d, bool alta, QString& codigo) {
        if (!alta) return;
        QString masa, gasto;
        if (!DMFactu().SacaDatosMaestroCuentas(codigo.left(4), masa, gasto)) return;
        d.fieldByName(QStringLiteral("Masa")).setString(masa);
        d.fieldByName(QStringLiteral("Gasto")).setString(gasto);
    };
    return p;
}

// The account code is kept as text, not converted to a number.
void THREMUNERACIONES::Grabado(const QString& codigo) { DMFactu().CodigoCuentasBusqueda = codigo; }

// ---------------------------------------------------------------------------------------------
// Production formats

THFORMATOPRO::THFORMATOPRO(QWidget* parent)
    : FichaFamilia(DMProdu().FFormatosPro, QStringLiteral("HFORMATOPRO"), parent) {
    setWindowTitle(QStringLiteral("Formatos Producción"));
    // As the first panel field, ECodigoFormato becomes ECodigo, so Termina hooks it. The base
    // SalidaCodigo does nothing on exit.
    ECodigoFormato = CampoPanel("ECodigoFormato", QStringLiteral("CodigoFormato"), QStringLiteral("Código"), 110);
    ECliente = CampoPanel("ECliente", QStringLiteral("Cliente"), QStringLiteral("Cliente"), 90);
    EDenominacion = CampoPanel("EDenominacion", QStringLiteral("Denominacion"), QStringLiteral("Denominación"));
    TerminaSencilla();
}

// A new row passes "0" so that the libera step picks the number. An edited row passes Primario,
// read as a float and truncated, so 42.0 becomes "42".
QString THFORMATOPRO::CodigoGrabacion() {
    return Insertando()
               ? QStringLiteral("0")
               : QString::number(static_cast<qint64>(Conjunto().fieldByName(QStringLiteral("Primario")).asFloat()));
}

bool THFORMATOPRO::Valida() {
    const TIBDataGet& d = Conjunto();
    const QString codigo = d.fieldByName(QStringLiteral("CodigoFormato")).asString().trimmed();
    if (codigo.isEmpty()) return Rehusa(QStringLiteral("Código Formato InCorrecto ..."), nullptr, ECodigoFormato);
    const qint32 cliente = FuncionesTexto::TextoToEntero(d.fieldByName(QStringLiteral("Cliente")).asString());
    // A client number of 0 or less is refused before the database is asked whether it exists.
    if (cliente <= 0 || !DMFactu().ExisteCliente(cliente))
        return Rehusa(QStringLiteral("Cliente InCorrecto ..."), nullptr, ECliente);
    if (d.fieldByName(QStringLiteral("Denominacion")).asString().trimmed().isEmpty())
        return Rehusa(QStringLiteral("Nombre Formato InCorrecto ..."), nullptr, EDenominacion);
    // A new format is refused when its code already exists for the same client. The same code may
    // exist under another client.
    if (Insertando()) {
        SentenciaSQL s;
        s << QStringLiteral("Select first 1 Primario From FormatosPro")
          << QStringLiteral(" where CodigoFormato = :InCodigo and Cliente = :InCliente");
        s.Parametro(QStringLiteral("InCodigo"), fb::Value(codigo));
        s.Parametro(QStringLiteral("InCliente"), fb::Value(static_cast<qint64>(cliente)));
        // An empty first row means no format exists for that code and client.
        if (!PrimeraFila(s).empty()) return Rehusa(QStringLiteral("Formato ya Existe ..."), nullptr, ECodigoFormato);
    }
    return true;
}

PasosGrabacion THFORMATOPRO::Pasos() {
    PasosGrabacion p;
    p.campoClave = QStringLiteral("Primario");
    // A code of 0 or less starts from the table's next code, and any number already taken moves on
    // by one. For example, if the next code is 57 and 57 exists, the save gets 58.
    p.libera = [](const QString& codigo) {
        qint64 n = codigo.toLongLong();
        if (n <= 0) n = codigostabla::SiguienteCodigo(QStringLiteral("FormatosPro"), QStringLiteral("Primario"));
        while (codigostabla::ExisteCodigo(QStringLiteral("FormatosPro"), QStringLiteral("Primario"), n)) ++n;
        return QString::number(n);
    };
    p.reseleccion = [](const QString&) {
        return QStringList{QStringLiteral("Select * From FormatosPro"), QStringLiteral("where Primario = :InCodigo")};
    };
    // Rows are taken from the saved Primario onward, but ordered by client and format code.
    p.reposicion = [](const QString&) {
        return QStringList{QStringLiteral("Select * From FormatosPro"),
                           QStringLiteral("where Denominacion is not null"),
                           QStringLiteral("  and Primario >= :InCodigo"),
                           QStringLiteral("Order By Cliente, CodigoFormato")};
    };
    return p;
}

// The code argument is ignored: the format code and the client are read back from the saved row.
void THFORMATOPRO::Grabado(const QString&) {
    const TIBDataGet& d = Conjunto();
    DMFactu().EnteroBusqueda = FuncionesTexto::TextoToEntero(d.fieldByName(QStringLiteral("CodigoFormato")).asString());
    DMFactu().ClienteBusqueda = FuncionesTexto::TextoToEntero(d.fieldByName(QStringLiteral("Cliente")).asString());
}

// ---------------------------------------------------------------------------------------------
// Pending remunerations

TLREMUNERACIONES::TLREMUNERACIONES(QWidget* parent)
    : QDialog(parent), conjunto_(RemuneracionesPendientes::Lista(DMFactu().DataFactu)) {
    setObjectName(QStringLiteral("LREMUNERACIONES"));
    setWindowTitle(QStringLiteral("Remuneraciones Pendientes ..."));
    resize(700, 420);
    fuente_ = new FuenteDatos(this);
    fuente_->setDataSet(conjunto_.get());
    auto* v = new QVBoxLayout(this);
    BRemuneraciones = new TIBGridGet(this);
    BRemuneraciones->setObjectName(QStringLiteral("BRemuneraciones"));
    // Each tuple is a column name, caption and width; the column names are given in upper case.
    for (const auto& [campo, titulo, ancho] :
         {std::tuple{"CODIGOCUENTAS", "Código", 90}, std::tuple{"DENOMINACION", "Denominación", 250},
          std::tuple{"NIF", "Nif", 100}, std::tuple{"TELEFONO", "Teléfono", 100}, std::tuple{"MOVIL", "Móvil", 100}})
        BRemuneraciones->Columns.Add(QLatin1String(campo), QString::fromUtf8(titulo), ancho);
    BRemuneraciones->SetDataSource(fuente_);
    BRemuneraciones->ReadOnly = true;
    v->addWidget(BRemuneraciones);
    auto* salir = new QPushButton(QStringLiteral("Salir"), this);
    salir->setObjectName(QStringLiteral("BSalir"));
    v->addWidget(salir, 0, Qt::AlignRight);
    connect(salir, &QPushButton::clicked, this, &QDialog::accept);
    // The rows are loaded before the grid's Loaded and row selection are set up.
    Carga();
    BRemuneraciones->Loaded();
    BRemuneraciones->ActivaSeleccionFila();
}

TLREMUNERACIONES::~TLREMUNERACIONES() = default;

void TLREMUNERACIONES::Carga() {
    try {
        // Any standard exception is logged and shown once, and the list stays empty.
        RemuneracionesPendientes::Abre(*conjunto_);
    } catch (const std::exception& e) {
        // The list's load is the window's opening: told once, it opens empty.
        qCWarning(lcTablas, "Remuneraciones pendientes: %s", e.what());
        FuncionesTexto::MensajeError(QStringLiteral("Error en Tabla ..."));
    }
}

// ---------------------------------------------------------------------------------------------

namespace {

// Registers a factory that builds T with only the parent.
template <typename T>
void Ficha(const char* clase) {
    RegistroFormularios::instancia().Registra(QString::fromLatin1(clase),
                                              [](QWidget* padre) -> QWidget* { return new T(padre); });
}

}  // namespace

// Each card is registered under its own class name.
void RegistraFichasVecinas() {
    Ficha<THMAESTROCUENTAS>("THMAESTROCUENTAS");
    Ficha<THNUEVOPLAN>("THNUEVOPLAN");
    Ficha<THGASTOSAUTONOMOS>("THGASTOSAUTONOMOS");
    Ficha<THREMUNERACIONES>("THREMUNERACIONES");
    Ficha<THLINEASPRODUCCION>("THLINEASPRODUCCION");
    Ficha<THMAQUINASPRODUCCION>("THMAQUINASPRODUCCION");
    Ficha<THFORMATOPRO>("THFORMATOPRO");
    Ficha<THTIPOINCIDENCIA>("THTIPOINCIDENCIA");
    Ficha<THAREAINCIDENCIA>("THAREAINCIDENCIA");
    Ficha<THCHICOS>("THCHICOS");
    Ficha<TLREMUNERACIONES>("TLREMUNERACIONES");
}
