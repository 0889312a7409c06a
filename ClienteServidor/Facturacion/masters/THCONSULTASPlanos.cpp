// The masters hub's drawings, spreadsheet bills of materials and product price files: the pop-up
// menu of "Gestión Planos PDF" (a production article's drawing stored, viewed or deleted, the
// bill of materials read from a spreadsheet, the languages page of the article card) and the
// laboratory's options that save the products' rates to a text file and read them back.
#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QTableWidget>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/masters/EscandalloHoja.h"
#include "ClienteServidor/Facturacion/negocio/maestros/PlanosArticulo.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTASComun.h"
#include "ClienteServidor/Facturacion/negocio/maestros/PreciosProductos.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/FicherosEjecutables.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/LectorXls.h"

using namespace consultas;

namespace {

// File-dialog filter that accepts any file. It is also appended to the spreadsheet filter.
const QString kCualquiera = QStringLiteral("Cualquiera (*)");

// Either an OK or a Yes answer counts as consent. Any other answer declines.
bool Confirma(const QString& texto) {
    const core::Respuesta r = core::mensaje(core::TipoMensaje::Confirmacion, texto, core::Botones::OkCancel);
    return r == core::Respuesta::Ok || r == core::Respuesta::Si;
}

// Shows the text as an error message with the service's default buttons.
void Error(const QString& texto) { core::mensaje(core::TipoMensaje::Error, texto); }

}  // namespace

// The menu's parent is the hub. Each action gets an object name so it can be found with findChild.
// That name, a string literal, is also the command name passed to EjecutaComando.
void THCONSULTAS::ConectaPlanos() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PMenuGraficos"));
    const auto opcion = [this, menu](const char* nombre, const QString& caption, std::function<void()> m) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(nombre));
        connect(a, &QAction::triggered, this,
                [nombre, m = std::move(m)] { shell::EjecutaComando(lcMaestros, nombre, m); });
    };
    opcion("MNuevoPlano", QStringLiteral("Nuevo Plano"), [this] { MNuevoPlanoClick(); });
    opcion("MVerPlano", QStringLiteral("Ver Plano"), [this] { MVerPlanoClick(); });
    opcion("MBorrarPlano", QStringLiteral("Borrar Plano"), [this] { MBorrarPlanoClick(); });
    menu->addSeparator();
    opcion("MCargarEscandalloMechanical", QStringLiteral("Cargar Escandallo Mechanical"),
           [this] { MCargarEscandalloMechanicalClick(); });
    opcion("Idiomas1", QStringLiteral("Idiomas"), [this] { Idiomas1Click(); });
    // A click drops the menu at the button's lower left corner.
    SBGestionPlano->setMenu(menu);
    // InstantPopup makes a press open the menu directly, without a separate arrow.
    SBGestionPlano->setPopupMode(QToolButton::InstantPopup);

    // Registered as tools, these two actions join actions(), so EjecutaOpcion can run them from
    // the laboratory list.
    Herramienta(QStringLiteral("Saca Precios Productos"), [this] { SacaPreciosProductosExecute(); });
    Herramienta(QStringLiteral("Recupera Precios Productos"), [this] { RecuperaPreciosProductosExecute(); });
}

// Opens the same menu as pressing the button.
void THCONSULTAS::SBGestionPlanoClick() { SBGestionPlano->showMenu(); }

// ---------------------------------------------------------------------------------------------
// Drawings

void THCONSULTAS::MNuevoPlanoClick() {
    // The article is the current row's code in FArticulos. With no code there is nothing to attach
    // a drawing to, so the click does nothing.
    const QString articulo = TextoFila(DMFactu().FArticulos, QStringLiteral("CodigoArticulos"));
    if (articulo.isEmpty()) return;
    // When the PideFichero hook is set it replaces the file dialog. Either way a cancel gives an
    // empty name and stops here.
    const QString fichero =
        PideFichero ? PideFichero(kCualquiera) : QFileDialog::getOpenFileName(this, QString(), QString(), kCualquiera);
    if (fichero.isEmpty()) return;
    QString error;
    // A failed store shows the error text Graba filled in.
    if (!PlanosArticulo::Graba(DMFactu().DataFactu, articulo, fichero, &error)) Error(error);
}

void THCONSULTAS::MVerPlanoClick() {
    const QString articulo = TextoFila(DMFactu().FArticulos, QStringLiteral("CodigoArticulos"));
    if (articulo.isEmpty()) return;
    QString ruta, error;
    // The stored drawing is written to the documents folder. A failure is reported, while success
    // with an empty path means there is nothing to open.
    if (!PlanosArticulo::Extrae(DMFactu().DataFactu, articulo, core::Carpetas::documentos(), ruta, &error)) {
        Error(error);
        return;
    }
    if (ruta.isEmpty()) return;
    // A drawing that is a program or a script runs only if the user says so.
    if (core::EsEjecutable(ruta) &&
        !Confirma(
            QStringLiteral("El Plano %1 es un Programa, Esta Ud. Seguro de Abrirlo ...").arg(core::NombreBase(ruta))))
        return;
    // The AbrePlano hook, when set, replaces opening the file and waiting for it.
    if (AbrePlano)
        AbrePlano(ruta);
    else
        FuncionesFicheros::AbreYEspera(ruta, QString());
}

void THCONSULTAS::MBorrarPlanoClick() {
    const QString articulo = TextoFila(DMFactu().FArticulos, QStringLiteral("CodigoArticulos"));
    if (articulo.isEmpty()) return;
    // The delete runs only after the user confirms.
    if (!Confirma(QStringLiteral("Esta Ud. Seguro de Borrar el Plano ..."))) return;
    PlanosArticulo::Borra(DMFactu().DataFactu, articulo);
}

void THCONSULTAS::Idiomas1Click() { EditaIdiomasArticulo(); }

// ---------------------------------------------------------------------------------------------
// Bill of materials from a spreadsheet

void THCONSULTAS::MCargarEscandalloMechanicalClick() {
    // Spreadsheets come first in the dialog's filter list, then any file.
    const QString filtro = QStringLiteral("Hojas de Cálculo (*.xls *.xlsx);;") + kCualquiera;
    const QString fichero =
        PideFichero ? PideFichero(filtro) : QFileDialog::getOpenFileName(this, QString(), QString(), filtro);
    if (fichero.isEmpty()) return;
    TDMFactu& f = DMFactu();
    // The product is derived from the file name. It is stored in ProductoEscandallo before the
    // workbook is read, so it stays set even when reading fails.
    const QString producto = EscandalloHoja::Producto(fichero);
    f.ProductoEscandallo = producto;

    std::vector<HojaXlsx> hojas;
    QString error;
    // When the workbook cannot be read, the error is shown and the grid is left as it was.
    if (!LectorXls::LeeLibro(fichero, hojas, &error)) {
        Error(error);
        return;
    }
    // The first sheet is the bill of materials; a grid left by an earlier import is emptied.
    EscandalloHoja::PonEnRejilla(*Grid, hojas.front());
    // The grid is filled before the question, so the user sees the lines while deciding. A refusal
    // leaves them on screen without importing anything.
    if (!Confirma(QStringLiteral("Esta Ud. Deguro de Importar este Fichero al Producto ") + producto +
                  QStringLiteral("... ")))
        return;
    // The lines are read back from the grid, not from the file. The callback warns once for each
    // article code that does not exist.
    const ImportacionEscandallo::Resultado r =
        ImportacionEscandallo::Importa(f.DataFactu, producto, EscandalloHoja::Lineas(*Grid),
                                       [](const QString& articulo) {
                                           FuncionesTexto::MensajeAviso(articulo + QStringLiteral(" NO EXISTE ..."));
                                       });
    // A missing base product is reported after the import call returns.
    if (!r.ProductoExiste) FuncionesTexto::MensajeAviso(QStringLiteral("Producto Base NO EXISTE ..."));
}

// ---------------------------------------------------------------------------------------------
// Product price files

void THCONSULTAS::SacaPreciosProductosExecute() {
    // The rates are taken from the database and written to the shared folder under the file name
    // PreciosProductos gives. A write failure shows its error text.
    const QStringList lineas = PreciosProductos::Lineas(DMFactu().DataFactu);
    QString error;
    if (!PreciosProductos::Guarda(lineas, core::Carpetas::compartidos() + PreciosProductos::NombreFichero(), &error))
        Error(error);
}

// Any file can be chosen. A cancel or a failed read changes nothing in the database.
void THCONSULTAS::RecuperaPreciosProductosExecute() {
    const QString fichero =
        PideFichero ? PideFichero(kCualquiera) : QFileDialog::getOpenFileName(this, QString(), QString(), kCualquiera);
    if (fichero.isEmpty()) return;
    QStringList lineas;
    QString error;
    if (!PreciosProductos::Lee(fichero, lineas, &error)) {
        Error(error);
        return;
    }
    // Only lines that were read successfully reach Recupera.
    PreciosProductos::Recupera(DMFactu().DataFactu, lineas);
}
