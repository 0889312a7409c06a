/*
 * Hosts a table lister and its report component for whichever data set the caller attached, and
 * keeps that data set's listing definitions and titles in the application's parameter table. The
 * first window activation opens the parameter table and loads slot 0. Picking another title row
 * loads that slot, and processing saves the current row's definition and title, then closes the
 * table so they are stored at once. Every item is stored under the fixed company user and keyed by
 * slot and data set name. Closing, reached through `done` or the destructor, runs once. It rolls
 * back and detaches a listing that built its own SQL, then closes the parameter table if it was
 * opened. While printing, the "Obs2" field of the customer references data set is replaced by the
 * customer's name.
 */
#include "ClienteServidor/Facturacion/shell/THLISTADOTABLAS.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TIBListador.h"
#include "IBObjetos/ui/TIBListBoxGet.h"

namespace {
// The definitions are the company's, not a user's.
const QString kUsuario = QStringLiteral("SYSDBA");
}  // namespace

// The lister's and printer's callbacks are wired here to the handlers below, so the caller only
// has to attach the data sources.
THLISTADOTABLAS::THLISTADOTABLAS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HLISTADOTABLAS"));
    setWindowTitle(QStringLiteral("ListaTablas"));
    Etiqueta = new QLabel(this);
    Etiqueta->setObjectName(QStringLiteral("Etiqueta"));
    QFont f = Etiqueta->font();
    f.setBold(true);
    f.setPointSize(12);
    Etiqueta->setFont(f);
    Listador = new TIBListador(this);
    Impresor = new IBQReportGet(this);
    Impresor->setObjectName(QStringLiteral("Impresor"));

    auto* capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 6, 0, 0);
    auto* cabecera = new QHBoxLayout;
    cabecera->addSpacing(10);
    cabecera->addWidget(Etiqueta);
    capas->addLayout(cabecera);
    capas->addWidget(Listador);

    Listador->AlCambiarTitulo = [this](QObject* s) { ListadorCambiarTitulo(s); };
    Listador->AlProcesar = [this](QObject* s) { ListadorProcesar(s); };
    Listador->AlSalir = [this](QObject* s) { ListadorSalir(s); };
    Impresor->AlPintarCadaCampo = [this](QObject* s, const QString& t, QString& v) {
        ImpresorPintarCadaCampo(s, t, v);
    };
}

THLISTADOTABLAS::~THLISTADOTABLAS() { FormClose(); }

// Every parameter access goes through here; the thrown `logic_error` is caught by the handlers'
// `std::exception` handlers.
TIBAplicacion& THLISTADOTABLAS::Aplicacion() const {
    TDMFactu& dm = DMFactu();
    // The connection makes it; without one there is no parameter table to keep definitions in.
    if (!dm.Aplicacion) throw std::logic_error("La empresa no está conectada");
    return *dm.Aplicacion;
}

TIBDataGet* THLISTADOTABLAS::Listado() const { return Listador->DataGet(); }

// With no data set attached the name is empty, so item keys would be the bare slot number.
QString THLISTADOTABLAS::NombreConjunto() const {
    const TIBDataGet* ds = Listado();
    if (!ds) return QString();
    // Data sets made without a name are known by their table.
    return ds->objectName().isEmpty() ? ds->NombreTabla : ds->objectName();
}

// Slot 3 of "Clientes" gives "3Clientes", with no padding; title 7 below gives "TITULO07Clientes".
QString THLISTADOTABLAS::ItemDefinicion(int n) const { return QString::number(n) + NombreConjunto(); }

QString THLISTADOTABLAS::ItemTitulo(int n) const {
    return QStringLiteral("TITULO") + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + NombreConjunto();
}

void THLISTADOTABLAS::ErrorConfiguracion(const std::exception& e) {
    qCWarning(lcShell) << "Definiciones del listado de" << NombreConjunto() << ":" << e.what();
    try {
        // A second failure here, such as having no connection, is only logged, so no exception
        // leaves a handler.
        DMFactu().TrataErrorBaseDatos(QString::fromUtf8(e.what()), Aplicacion().TablaConfiguracion, nullptr);
    } catch (const std::exception& otro) {
        qCWarning(lcShell) << "Sin módulos de datos para mostrar el error:" << otro.what();
    }
}

bool THLISTADOTABLAS::event(QEvent* e) {
    // The first activation only: coming back from the panel's own boxes (width, title, output)
    // must not throw away what the user just chose.
    if (e->type() == QEvent::WindowActivate && !activada_) FormActivate();
    return QDialog::event(e);
}

void THLISTADOTABLAS::FormActivate() {
    // Set before the open is tried, so a failed open is not retried on later activations and
    // `FormClose` still tries to close the table.
    activada_ = true;
    try {
        Aplicacion().AbreConfiguracion();
    } catch (const std::exception& e) {
        ErrorConfiguracion(e);
        return;
    }
    // Slot 0 is loaded only when the table opened.
    CargaSlot(0);
}

void THLISTADOTABLAS::CargaSlot(int n) {
    if (!Listado()) return;
    try {
        TIBAplicacion& ap = Aplicacion();
        // Set before each read so the items are the company's whatever user `ap` last held.
        ap.Usuario = kUsuario;
        ap.CodigoItem = ItemDefinicion(n);
        const QString definicion = ap.LeeValor();
        // Nothing stored yet: the panel keeps the fields it loaded.
        if (!definicion.isEmpty()) Listador->AplicaDefinicion(definicion);
        // Each title row is reloaded up to `NumeroTitulos` or the list's length, whichever is
        // smaller, whatever slot was asked for.
        for (int i = 0; i < TIBListador::NumeroTitulos && i < Listador->ListaTitulos->count(); ++i) {
            ap.CodigoItem = ItemTitulo(i);
            const QString titulo = ap.LeeValor();
            if (!titulo.isEmpty()) Listador->ListaTitulos->item(i)->setText(titulo);
        }
    } catch (const std::exception& e) {
        ErrorConfiguracion(e);
    }
}

void THLISTADOTABLAS::GrabaSlot(int n) {
    // `currentRow` is -1 with no row selected, so nothing is saved then.
    if (!Listado() || n < 0 || n >= Listador->ListaTitulos->count()) return;
    try {
        TIBAplicacion& ap = Aplicacion();
        ap.Usuario = kUsuario;
        ap.CodigoItem = ItemDefinicion(n);
        ap.ValorItem = Listador->DefinicionListado(n);
        ap.GrabaValor();
        ap.CodigoItem = ItemTitulo(n);
        ap.ValorItem = Listador->ListaTitulos->item(n)->text();
        ap.GrabaValor();
        ap.CierraConfiguracion();  // kept now, not left pending for whoever commits next
    } catch (const std::exception& e) {
        ErrorConfiguracion(e);
    }
}

void THLISTADOTABLAS::ListadorCambiarTitulo(QObject*) { CargaSlot(Listador->ListaTitulos->currentRow()); }

void THLISTADOTABLAS::ListadorProcesar(QObject*) { GrabaSlot(Listador->ListaTitulos->currentRow()); }

void THLISTADOTABLAS::ListadorSalir(QObject*) { close(); }

// `accept`, `reject` and `close` end here; `cerrada_` keeps the destructor's later call from
// closing twice.
void THLISTADOTABLAS::done(int resultado) {
    FormClose();
    QDialog::done(resultado);
}

void THLISTADOTABLAS::FormClose() {
    if (cerrada_) return;
    cerrada_ = true;
    // Only a listing that built its own SQL is rolled back and detached; a source the caller owns
    // is left alone.
    if (Listador->TipoSQL == tsInterno) {
        if (TIBDataGet* ds = Listado()) {
            // The listing only read: nothing of its transaction is kept.
            if (fb::Transaction* tr = ds->transaction(); tr && tr->active()) fb::rollbackQuietly(*tr);
        }
        Listador->DataSource = nullptr;
    }
    // Never activated means the parameter table was never opened, so there is nothing to close.
    if (!activada_) return;  // the parameter table was never opened
    try {
        Aplicacion().CierraConfiguracion();
    } catch (const std::exception& e) {
        ErrorConfiguracion(e);
    }
}

void THLISTADOTABLAS::ImpresorPintarCadaCampo(QObject*, const QString& Titulo, QString& Valor) {
    // Only the "Obs2" field is replaced; the title is trimmed and compared without regard to case.
    if (Titulo.trimmed().compare(QStringLiteral("Obs2"), Qt::CaseInsensitive) != 0) return;
    TIBDataGet* ds = Listado();
    // Only when the listed data set is the customer references of the tables module.
    if (!ds || ds != &DMTablas().FReferenciasClientes) return;
    const fb::Field* cliente = ds->findField(QStringLiteral("Cliente"));
    if (!cliente) return;
    QString denominacion;
    DMFactu().SacaDenominacionCliente(cliente->asInteger(), denominacion);
    // Whatever `SacaDenominacionCliente` left in `denominacion` is printed in place of the field's
    // value.
    Valor = denominacion;
}
