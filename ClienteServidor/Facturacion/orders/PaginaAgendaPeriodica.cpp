/*
 * Builds and runs the "Agenda" page of periodic invoicing. Crea makes the customer and article
 * ranges, the billing month, the document date, the series and the closing date, lays them out,
 * and hooks up the Enter filter and the Procesar button. Filtro reads the fields into a
 * TFiltroAgenda, filling a blank upper bound with the top value. BProcesarAClick checks that
 * filter with FacturacionAgenda::Valida, asks for confirmation, runs
 * FacturacionAgenda::FacturaAgenda under a wait cursor and keeps the documents it produced in
 * DocumentosAgenda. Crea must run before any other method, since they all use the fields it sets.
 */
#include "ClienteServidor/Facturacion/orders/PaginaAgendaPeriodica.h"

#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>

#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionPeriodica.h"
#include "ClienteServidor/Facturacion/orders/FormularioPeriodico.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/CursorEspera.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// Upper article bound put in when the "to" field is left blank, so the range reaches past the
// typed codes.
const QString kArticuloHasta = QStringLiteral("zzzzzzzzzzzzzzzzz");
// Upper customer bound used by Filtro when the "to" field is blank.
constexpr qint64 kClienteHasta = 99999999;

using periodicos::Campo;

// True only for a key press of Return or of the keypad Enter; any other event, including a key
// release, gives false.
bool EsIntro(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// A date counts as blank when only separators and spaces remain; for example, "  /  " loses its
// slash and trims to empty.
bool Vacio(const TIBEditGet* e) {
    QString t = e->text();
    t.remove(u'/');
    return t.trimmed().isEmpty();
}

}  // namespace

PaginaAgendaPeriodica::PaginaAgendaPeriodica(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("PaginaAgendaPeriodica"));
}

QWidget* PaginaAgendaPeriodica::Crea() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TabAgenda"));
    EClienteAD = Campo(p, "EClienteAD", tpEntero, QStringLiteral("###########"), 120);
    EClienteAH = Campo(p, "EClienteAH", tpEntero, QStringLiteral("###########"), 120);
    EArticuloAD = Campo(p, "EArticuloAD", tpSinPicture, QString(), 200);
    EArticuloAH = Campo(p, "EArticuloAH", tpSinPicture, QString(), 200);
    EArticuloAD->setMaxLength(20);
    EArticuloAH->setMaxLength(20);
    // The combo's entries come from FacturacionAgenda::Meses(), and Filtro passes on the combo's
    // current index as the month.
    CMesesFacturacionA = periodicos::Combo(p, "CMesesFacturacionA", FacturacionAgenda::Meses());
    EFechaDocumentoA = Campo(p, "EFechaDocumentoA", tpFecha4, QStringLiteral("##/##"), 120);
    ESerieDocumentoA = Campo(p, "ESerieDocumentoA", tpSinPicture, QString(), 40);
    ESerieDocumentoA->setMaxLength(1);
    EFechaCierreA = Campo(p, "EFechaCierreA", tpFecha6, QStringLiteral("##/##/##"), 120);
    // Leaving an empty date opens no picker: "Procesar" says what is missing.
    EFechaDocumentoA->PermiteBlanco = true;
    EFechaCierreA->PermiteBlanco = true;
    BProcesarA = BotonFormulario(p, "BProcesarA", QStringLiteral("Procesar"));
    IBBoton3 = BotonFormulario(p, "IBBoton3", QStringLiteral("&Cerrar"));

    periodicos::RejillaDesdeHasta r(p);
    r.Fila(QStringLiteral("Clientes"), EClienteAD, EClienteAH);
    r.Fila(QStringLiteral("Articulos"), EArticuloAD, EArticuloAH);
    r.Fila(QStringLiteral("Facturar en "), CMesesFacturacionA);
    r.Fila(QStringLiteral("Fecha Documento"), EFechaDocumentoA);
    r.Fila(QStringLiteral("Serie Documento"), ESerieDocumentoA);
    r.Fila(QStringLiteral("Servicios Hasta"), EFechaCierreA);
    periodicos::MontaPagina(p, QStringLiteral("Agenda"), r, {BProcesarA, IBBoton3});

    // Only the two dates and the article "to" field get the Enter handling in eventFilter.
    for (TIBEditGet* e : {EFechaDocumentoA, EFechaCierreA, EArticuloAH}) e->installEventFilter(this);
    connect(BProcesarA, &QPushButton::clicked, this, &PaginaAgendaPeriodica::BProcesarAClick);
    return p;
}

bool PaginaAgendaPeriodica::eventFilter(QObject* Objeto, QEvent* e) {
    if (EsIntro(e)) {
        // An empty date on Enter is refused with a warning, and the key is swallowed so the field
        // never receives it.
        if ((Objeto == EFechaDocumentoA || Objeto == EFechaCierreA) && Vacio(static_cast<TIBEditGet*>(Objeto))) {
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Error Fecha ..."));
            return true;  // the cursor stays in the date
        }
        // A blank article "to" field is filled with the top bound, and the event still goes on to
        // the field.
        if (Objeto == EArticuloAH && EArticuloAH->text().trimmed().isEmpty()) EArticuloAH->setText(kArticuloHasta);
    }
    return QObject::eventFilter(Objeto, e);
}

TFiltroAgenda PaginaAgendaPeriodica::Filtro() const {
    TFiltroAgenda f;
    f.ClienteD = FuncionesTexto::TextoToEntero(EClienteAD->text());
    f.ClienteH = EClienteAH->text().trimmed().isEmpty() ? kClienteHasta
                                                        : FuncionesTexto::TextoToEntero(EClienteAH->text());
    f.ArticuloD = EArticuloAD->text().trimmed();
    f.ArticuloH = EArticuloAH->text().trimmed().isEmpty() ? kArticuloHasta : EArticuloAH->text().trimmed();
    // A combo with no current item (index -1) gives month 0.
    f.Mes = std::max(CMesesFacturacionA->currentIndex(), 0);
    f.FechaDocumento = EFechaDocumentoA->text();
    f.Serie = ESerieDocumentoA->text();
    f.FechaCierre = EFechaCierreA->text();
    return f;
}

void PaginaAgendaPeriodica::BProcesarAClick() {
    const TFiltroAgenda f = Filtro();
    const QString rechazo = FacturacionAgenda::Valida(f);
    if (!rechazo.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, rechazo);
        // Focus goes to the first bad field found: the document date, then the closing date.
        // Otherwise it goes to the series, even when Valida rejected some other field.
        TIBEditGet* campo = ESerieDocumentoA;
        if (!FacturacionPeriodica::FechaRun(f.FechaDocumento).isValid())
            campo = EFechaDocumentoA;
        else if (!FacturacionAgenda::FechaCierre(f.FechaCierre).isValid())
            campo = EFechaCierreA;
        campo->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Esta Ud. Seguro de Ejecutar esta Facturación ..."),
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return;
    // Cleared before the run, so a failed run leaves no documents from an earlier one.
    DocumentosAgenda.clear();
    TResultadoAgenda r;
    try {
        // The wait cursor lives only inside the try, so it is back to normal before any message
        // box shows.
        CursorEspera espera;
        r = FacturacionAgenda::FacturaAgenda(f);
    } catch (const fb::Error& e) {
        core::mensaje(core::TipoMensaje::Error, e.message());
        return;
    }
    DocumentosAgenda = r.Documentos;
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Facturación Relaizada Satisfactoriamente ..."));
}
