// The bills window's maintenance actions: corrections of the current bill (copy, references,
// receipt date, settling-document number, "Ajusta Cobro" on F11) and of the whole list (media,
// collection dates, card receivables, the test against the invoices). AccionesTesoreria does the
// writing; each command here asks, catches once and reloads the list on the bill it was on.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/AccionesTesoreria.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/CobrosPagos.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ImpagadosTesoreria.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/treasury/PeticionesTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THTESORERIA.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TPaginador.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

using A = AccionesTesoreria;

QString FechaTexto(const fb::Field& f) {
    return f.isNull() ? QString() : f.asDateTime().date().toString(QStringLiteral("dd/MM/yy"));
}

}  // namespace

// Installs the default hooks that tests replace, then creates the F11 action. EjecutaImpagado
// casts the widget it gets to QDialog and runs it modally, so whoever calls it must pass a
// QDialog.
void THTESORERIA::CreaAcciones() {
    PideTexto = [this](const QString& titulo, const QString& prompt, QString& texto) {
        return PeticionesTesoreria::Texto(this, titulo, prompt, texto);
    };
    EjecutaImpagado = [](QWidget& d) { return static_cast<QDialog&>(d).exec() == QDialog::Accepted; };
    PideDocumento = [this](QString& numero, QString& vencimiento) {
        // The bill's number and due date are left in the search values first, as this window always has.
        DMFactu().TextoBusqueda = numero;
        DMFactu().VencimientoBusqueda = vencimiento;
        return PeticionesTesoreria::DocumentoRecibido(this, numero, vencimiento);
    };
    AAjustaCobro = new QAction(QStringLiteral("Ajusta Cobro"), this);
    AAjustaCobro->setObjectName(QStringLiteral("AAjustaCobro"));
    AAjustaCobro->setShortcut(QKeySequence(Qt::Key_F11));
    // Adding the action to the window with a window context lets F11 fire from any child that has
    // focus, such as the grid, and not only from this widget.
    AAjustaCobro->setShortcutContext(Qt::WindowShortcut);
    addAction(AAjustaCobro);
    connect(AAjustaCobro, &QAction::triggered, this, [this] { AjustaCobro(); });
}

// Returns 0 when the list is closed or empty; every caller here treats 0 as "no current bill" and
// does nothing.
double THTESORERIA::PrimarioActual() const {
    const TIBDataGet& t = Tesoreria();
    if (!t.active() || t.isEmpty()) return 0;
    return t.fieldByName(QStringLiteral("Primario")).asFloat();
}

// Collects every row's key without moving the cursor. The row at the bookmark is read from the
// live field and every other row from the buffer at its index, so the vector keeps the list's
// order. Returns an empty vector on a closed or empty list.
std::vector<double> THTESORERIA::ClavesLista() const {
    const TIBDataGet& t = Tesoreria();
    std::vector<double> claves;
    if (!t.active() || t.isEmpty()) return claves;
    const fb::Field& primario = t.fieldByName(QStringLiteral("Primario"));
    for (int f = 0; f < t.recordCount(); ++f)
        claves.push_back(f == t.bookmark() ? primario.asFloat() : t.bufferedValue(f, primario).asDouble());
    return claves;
}

// Returns true whenever the caption is one of these items, even when nothing is done because there
// is no bill or the user cancels. It returns false only for an unknown caption, so the caller can
// try its other handlers.
bool THTESORERIA::EjecutaAccion(const QString& Caption) {
    TIBDataGet& t = Tesoreria();
    const double actual = PrimarioActual();
    // The single-bill edits need both a current bill and the list in consultation rather than in
    // the middle of an edit.
    const bool hay = actual != 0 && EnConsulta();
    // A single-bill edit: the value asked, written, the list back on the bill.
    const auto edita = [&](const char* nombre, const std::function<void()>& escribe) {
        shell::EjecutaComando(lcTesoreria, nombre, [&] {
            escribe();
            RecargaEn(actual);
        });
        BTesoreria->setFocus(Qt::OtherFocusReason);
    };
    // The whole-list actions capture the keys before the command starts, so the service receives
    // the bills in list order. Outside consultation nothing happens.
    const auto walk = [&](const char* nombre, const std::function<void(const std::vector<double>&)>& escribe) {
        if (!EnConsulta()) return;
        const std::vector<double> claves = ClavesLista();
        shell::EjecutaComando(lcTesoreria, nombre, [&] {
            escribe(claves);
            RecargaEn(actual);
        });
        BTesoreria->setFocus(Qt::OtherFocusReason);
    };
    if (Caption == QLatin1String("Aplicar Impagado")) {
        // This item only shows a notice; nothing is written from here.
        core::mensaje(core::TipoMensaje::Aviso, ImpagadosTesoreria::kAvisoMenu);
    } else if (Caption == QLatin1String("Duplicar Registro")) {
        DuplicarRegistro();
    } else if (Caption == QLatin1String("Ajusta Cobro")) {
        AjustaCobro();
    } else if (Caption == QLatin1String("Aplica Referencia")) {
        // A missing bill still counts as handled, so the menu does not look for another handler.
        if (!hay) return true;
        QString texto = t.fieldByName(QStringLiteral("Referencia")).asString().trimmed();
        // The prompt opens on the current reference. A cancel leaves the bill untouched, and the
        // answer is trimmed again before it is written.
        if (!PideTexto(QStringLiteral("Datos Tesoreria"), QString::fromUtf8("Nº de Referencia"), texto)) return true;
        edita("AplicaReferencia", [&] { A::PonReferencia(actual, texto.trimmed()); });
    } else if (Caption == QLatin1String("Cambiar Referencia Cliente")) {
        if (!hay) return true;
        const fb::Field& f = t.fieldByName(QStringLiteral("ReferenciaCliente"));
        // A null reference opens the prompt empty. The answer is converted with TextoToEntero
        // before it is written.
        QString texto = f.isNull() ? QString() : QString::number(f.asInteger());
        if (!PideTexto(QStringLiteral("Cambio"), QStringLiteral("Referencia "), texto)) return true;
        edita("CambiaReferenciaCliente", [&] { A::PonReferenciaCliente(actual, FuncionesTexto::TextoToEntero(texto)); });
    } else if (Caption == QString::fromUtf8("Ajusta Fecha Recepción")) {
        if (!hay) return true;
        // A stored date shows as "dd/MM/yy"; removing the slashes leaves six digits in the DDMMAA
        // form the prompt asks for.
        QString texto = FechaTexto(t.fieldByName(QStringLiteral("FechaRE"))).remove(u'/');
        if (!PideTexto(QString::fromUtf8("Fecha Recepción"), QStringLiteral("DDMMAA "), texto)) return true;
        // The working year is handed to FechaDatos along with the typed text. A blank answer is
        // not refused: it reaches PonFechaRecepcion as an invalid QDate.
        const QDate fecha = CobrosPagos::FechaDatos(texto, QString::number(DMFactu().AnoTrabajo));
        if (!texto.trimmed().isEmpty() && !fecha.isValid()) {
            core::mensaje(core::TipoMensaje::Error, QStringLiteral("Fecha Incorrecta ..."));
            return true;
        }
        edita("AjustaFechaRecepcion", [&] { A::PonFechaRecepcion(actual, fecha); });
    } else if (Caption == QString::fromUtf8("Pagaré Adelantado")) {
        if (!hay) return true;
        QString numero = t.fieldByName(QStringLiteral("Observaciones")).asString().trimmed();
        QString vence = FechaTexto(t.fieldByName(QStringLiteral("Vencimiento")));
        // The prompt opens on the number kept in Observaciones and on the due date. Only the
        // returned number is written; the due date the dialog gives back is not stored.
        if (!PideDocumento(numero, vence)) return true;
        edita("PagareAdelantado", [&] { A::PonDocumento(actual, numero.trimmed()); });
    } else if (Caption == QLatin1String("Ajusta Medio Pago")) {
        walk("AjustaMedioPago", [](const std::vector<double>& c) { A::AjustaMedioPago(c); });
    } else if (Caption == QLatin1String("Cambio Periodo 20")) {
        walk("CambioPeriodo20", [](const std::vector<double>& c) { A::CambioPeriodo20(c); });
    } else if (Caption == QLatin1String("Ajusta Vencimiento Nulo")) {
        // The keys are ignored here, but walk still requires the list to be in consultation.
        walk("AjustaVencimientoNulo", [](const std::vector<double>&) { A::AjustaVencimientoNulo(); });
    } else if (Caption == QLatin1String("Testea Tesoreria")) {
        if (core::mensaje(core::TipoMensaje::Confirmacion, A::kTestea, core::Botones::OkCancel) != core::Respuesta::Ok)
            return true;
        std::vector<A::TAviso> avisos;
        // The wait cursor covers the whole test. The notices are shown one message at a time only
        // after the cursor has been restored.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        shell::EjecutaComando(lcTesoreria, "Tesorería, TesteaTesoreria",
                              [&] { avisos = A::TesteaTesoreria(ClavesLista()); });
        QApplication::restoreOverrideCursor();
        for (const A::TAviso& a : avisos) core::mensaje(core::TipoMensaje::Informacion, a.Texto());
    } else {
        return false;
    }
    return true;
}

void THTESORERIA::DuplicarRegistro() {
    const double actual = PrimarioActual();
    if (actual == 0 || !EnConsulta()) return;
    if (core::mensaje(core::TipoMensaje::Confirmacion, A::kDuplicar, core::Botones::OkCancel) != core::Respuesta::Ok)
        return;
    double nuevo = 0;
    // The service returns the key of the copy. The search key is cleared before the list is loaded
    // again, and the grid then moves to the last page and locates that key there.
    shell::EjecutaComando(lcTesoreria, "Tesorería, DuplicarRegistro", [&] {
        nuevo = A::Duplica(actual);
        DMTeso().PrimarioBusqueda = 0;
        CargaTesoreria();
        STesoreria->Ultimo();
        Tesoreria().locate(QStringLiteral("Primario"), fb::Value(nuevo));
    });
    BTesoreria->setFocus(Qt::OtherFocusReason);
}

void THTESORERIA::AjustaCobro() {
    const double actual = PrimarioActual();
    if (actual == 0 || !EnConsulta()) return;
    shell::EjecutaComando(lcTesoreria, "Tesorería, AjustaCobro", [&] {
        // Any bill not settled through a "57" account is left as it is, silently.
        if (A::AjustaCobro(actual)) RecargaEn(actual);
    });
    BTesoreria->setFocus(Qt::OtherFocusReason);
}
