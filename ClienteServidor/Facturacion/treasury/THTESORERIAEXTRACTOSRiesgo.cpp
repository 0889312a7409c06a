// The customer-risk page, the credit-and-surety listing, the pending lists and the searches and
// Enter defaults of the range fields.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/CobrosPagos.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THTESORERIAEXTRACTOS.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace {

// Every figure on the risk page is formatted through this pattern, so a change here changes all
// sixteen fields at once.
QString Cifra(double v) { return fb::formatNumber(v, QStringLiteral("###,###,###.##")); }

}  // namespace

// The risk tab is brought forward and all sixteen fields are cleared, and riesgo_ is reset, before
// anything is calculated. A failed calculation therefore leaves blank fields and zeroed figures in
// Riesgo(), not those of the previous customer.
void THTESORERIAEXTRACTOS::CalculaRiesgoCliente(double Otorgado, int Codigo) {
    PTesoreriaExtractos->setCurrentWidget(TabRiesgoCliente);
    for (QLineEdit* e :
         {ETotalCobrosAct, ETotalCobrosAnt, ETotalCobradoAct, ETotalCobradoAnt, ETotalPendienteAct, ETotalPendienteAnt,
          ERiesgoAct, ERiesgoAnt, EPendienteContabilizarAct, EPendienteContabilizarAnt, EAlbaranesAct, EAlbaranesAnt,
          ETotalActual, ETotalAnterior, EOtorgado, ERiesgo})
        e->clear();
    riesgo_ = {};
    // The calculation runs inside the command helper. When it returns false, MuestraRiesgo is
    // skipped and the page stays blank.
    if (!shell::EjecutaComando(
            lcTesoreria, "Riesgo del cliente",
            [&] { riesgo_ = RiesgoClientes::Calcula(DMFactu().DataFactu, Codigo, Otorgado, TAp().Periodo); },
            shell::AvisoComando({}, false, true)))
        return;
    MuestraRiesgo();
}

void THTESORERIAEXTRACTOS::MuestraRiesgo() {
    using namespace RiesgoClientes;
    // Each row pairs the current and previous-period field of one line with its Linea index into
    // Total and Anterior. A new line of the risk page needs one more row here.
    const struct {
        QLineEdit *act, *ant;
        Linea linea;
    } lineas[] = {{ETotalCobrosAct, ETotalCobrosAnt, EnCobros},
                  {ETotalCobradoAct, ETotalCobradoAnt, Cobrado},
                  {ETotalPendienteAct, ETotalPendienteAnt, Pendiente},
                  {ERiesgoAct, ERiesgoAnt, RiesgoBancario},
                  {EPendienteContabilizarAct, EPendienteContabilizarAnt, PendienteContabilizar},
                  {EAlbaranesAct, EAlbaranesAnt, Albaranes}};
    for (const auto& l : lineas) {
        l.act->setText(Cifra(riesgo_.Total[l.linea]));
        l.ant->setText(Cifra(riesgo_.Anterior[l.linea]));
    }
    ETotalActual->setText(Cifra(riesgo_.SumaTotal));
    ETotalAnterior->setText(Cifra(riesgo_.SumaAnterior));
    EOtorgado->setText(Cifra(riesgo_.Otorgado));
    // ERiesgo shows Disponible, what is left of the granted risk. The granted amount itself is in
    // EOtorgado.
    ERiesgo->setText(Cifra(riesgo_.Disponible));
    // A risk already spent is shown in red; it stops nothing.
    ERiesgo->setStyleSheet(riesgo_.Disponible < 0 ? QStringLiteral("color: red;") : QString());
}

// An empty customer or day field becomes -999999999 or 999999999, so it does not narrow the range.
// For example, an empty EClienteD with EClienteH "42" selects every customer up to 42. Invoice
// numbers are passed on as trimmed text.
RiesgoClientes::TRangoCaucion THTESORERIAEXTRACTOS::RangoCaucion() const {
    RiesgoClientes::TRangoCaucion r;
    r.FacturaD = EFacturaD->text().trimmed();
    r.FacturaH = EFacturaH->text().trimmed();
    // A field left untouched takes the default its exit would have given it.
    const auto entero = [](const TIBEditGet* e, qint32 defecto) {
        return e->text().trimmed().isEmpty() ? defecto : FuncionesTexto::TextoToEntero(e->text());
    };
    r.ClienteD = entero(EClienteD, -999999999);
    r.ClienteH = entero(EClienteH, 999999999);
    r.DiasD = entero(EDiasD, -999999999);
    r.DiasH = entero(EDiasH, 999999999);
    // Text made only of slashes and blanks counts as no date. Any other text is read by
    // CobrosPagos::FechaDatos against the current period, and an invalid result throws
    // ErrorConversion, which the click handler catches.
    const auto fecha = [](const TIBEditGet* e) {
        const QString t = e->text().trimmed();
        QString digitos = t;
        digitos.remove(u'/');
        if (digitos.trimmed().isEmpty()) return QDate();
        const QDate d = CobrosPagos::FechaDatos(t, TAp().Periodo);
        if (!d.isValid()) throw FuncionesTexto::ErrorConversion(QStringLiteral("'%1' no es una fecha válida").arg(t));
        return d;
    };
    r.FechaD = fecha(EFechaD);
    r.FechaH = fecha(EFechaH);
    // Missing ends are widened to fixed bounds, so the service always receives two valid dates.
    if (!r.FechaD.isValid()) r.FechaD = QDate(1900, 1, 1);
    if (!r.FechaH.isValid()) r.FechaH = QDate(2999, 12, 31);
    return r;
}

// The range is checked and pending invoices are counted before any listing. A count above zero
// stops with an error. A bad date shows "Fecha Incorrecta", and a database error is logged and
// shown; each of these returns false.
bool THTESORERIAEXTRACTOS::BProcesarEspeicalCreditoYCaucionClick() {
    RiesgoClientes::TRangoCaucion r;
    try {
        r = RangoCaucion();
        if (RiesgoClientes::FacturasPendientes(DMFactu().DataFactu, r) > 0) {
            core::mensaje(core::TipoMensaje::Error, RiesgoClientes::kFacturasPendientes);
            return false;
        }
    } catch (const FuncionesTexto::ErrorConversion& e) {
        qCInfo(lcTesoreria, "Crédito y caución rechazado: %s", e.what());
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Fecha Incorrecta ..."));
        return false;
    } catch (const fb::Error& e) {
        qCWarning(lcTesoreria, "Facturas de crédito y caución sin contar: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
        return false;
    }
    // The typed date texts travel beside the parsed range r.
    const QString d = EFechaD->text(), h = EFechaH->text();
    return Lista("Crédito y caución", [&](IBQReportGet& l) {
        RiesgoClientes::PreparaCaucion(l, DMFactu().DataFactu, r, d, h, TAp().NombreEmpresa, TAp().Periodo);
    });
}

// Date fields holding only slashes or blanks give an empty string, so that end is unbounded;
// otherwise the text goes on as typed. Underscores are stripped from the treasury fields. For each
// combo, index 0 means no filter. The representative passes both its data and its text, the
// payment form its data, and the payment medium its text.
PendientesTesoreria::TFiltro THTESORERIAEXTRACTOS::FiltroPendientes() const {
    PendientesTesoreria::TFiltro f;
    f.Pagos = TipoLista == 1;
    const auto fecha = [](const TIBEditGet* e) {
        QString t = e->text().trimmed();
        return QString(t).remove(u'/').trimmed().isEmpty() ? QString() : t;
    };
    f.FechaFacturaD = fecha(EFechaFacturaD);
    f.FechaFacturaH = fecha(EFechaFacturaH);
    f.VencimientoD = fecha(EVencimientoD);
    f.VencimientoH = fecha(EVencimientoH);
    f.FacturaD = EFacturaCPD->text().trimmed();
    f.FacturaH = EFacturaCPH->text().trimmed();
    f.TerceroD = FuncionesTexto::TextoToEntero(ETerceroD->text());
    f.TerceroH = FuncionesTexto::TextoToEntero(ETerceroH->text());
    f.TesoreriaD = ETesoreriaCPD->text().remove(u'_').trimmed();
    f.TesoreriaH = ETesoreriaCPH->text().remove(u'_').trimmed();
    if (CRepresentantes->currentIndex() > 0) {
        f.Representante = CRepresentantes->currentData().toString();
        f.NombreRepresentante = CRepresentantes->currentText();
    }
    if (CFormaPago->currentIndex() > 0) f.FormaPago = CFormaPago->currentData().toString();
    if (CMedioPago->currentIndex() > 0) f.MedioPago = CMedioPago->currentText();
    f.ExcluirDocumentos = CPagares->currentIndex() == 1;
    // currentIndex is -1 when nothing is selected; the max turns that into the first Orden value.
    // The combo's item order must match the enum's order.
    f.Ordenado = static_cast<PendientesTesoreria::Orden>(std::max(0, COrden->currentIndex()));
    return f;
}

// Only 0 lists collections; any other TipoLista lists payments.
bool THTESORERIAEXTRACTOS::BListaCobrosClick() { return TipoLista == 0 ? ListaCobros() : ListaPagos(); }

bool THTESORERIAEXTRACTOS::ListaCobros() {
    PendientesTesoreria::TFiltro f = FiltroPendientes();
    // Pagos is forced here whatever TipoLista says, so calling ListaCobros directly always lists
    // collections.
    f.Pagos = false;
    return Lista("Cobros pendientes", [&](IBQReportGet& l) {
        l.TipoSalidaImpresora = tsImpresora;  // the output dialog proposes the printer
        PendientesTesoreria::Prepara(l, DMFactu().DataFactu, f, TAp().NombreEmpresa, TAp().Periodo);
    });
}

bool THTESORERIAEXTRACTOS::ListaPagos() {
    PendientesTesoreria::TFiltro f = FiltroPendientes();
    // As in ListaCobros, Pagos is forced, so this always lists payments.
    f.Pagos = true;
    return Lista("Pagos pendientes", [&](IBQReportGet& l) {
        l.TipoSalidaImpresora = tsImpresora;
        PendientesTesoreria::Prepara(l, DMFactu().DataFactu, f, TAp().NombreEmpresa, TAp().Periodo);
    });
}

// The search opens on customers (type 0) or suppliers (type 3), seeded with the field's current
// number. A cancel changes nothing. When Hasta is given it receives the same code, making the
// range a single code. The selection then lands on Hasta for ETerceroD and on Campo otherwise.
void THTESORERIAEXTRACTOS::BuscaCodigo(TIBEditGet* Campo, TIBEditGet* Hasta, bool Clientes) {
    if (!AbreBusqueda) return;
    PeticionBusqueda p;
    p.TipoBusqueda = Clientes ? 0 : 3;
    (Clientes ? p.ClienteBusqueda : p.ProveedorBusqueda) = FuncionesTexto::TextoToEntero(Campo->text());
    const auto r = AbreBusqueda(p);
    if (!r) return;
    const QString elegido = QString::number(Clientes ? r->ClienteBusqueda : r->ProveedorBusqueda);
    Campo->setText(elegido);
    if (Hasta) {
        Hasta->setText(elegido);
        (Campo == ETerceroD ? Hasta : Campo)->selectAll();
    }
}

// Fewer than four characters does nothing. "150324" becomes "15/03/24" with ConAno and "15/03"
// without it. The year is added only when at least six characters arrive.
void THTESORERIAEXTRACTOS::BuscaFecha(TIBEditGet* Campo, bool ConAno) {
    if (!AbreFecha) return;
    const QString f = AbreFecha();  // "ddmmyy"
    if (f.size() < 4) return;
    Campo->setText(f.left(2) + u'/' + f.mid(2, 2) + (ConAno && f.size() >= 6 ? u'/' + f.mid(4, 2) : QString()));
    Campo->selectAll();
}

// Only EFechaFacturaD, EVencimientoD and ETerceroD count as "from" fields; any other field gets
// the "to" default. Empty date fields become "01/01/01" or "31/12/50". A non-date field whose
// number reads as 0 becomes "1" or "99999999". The return is true only when a default was written.
bool THTESORERIAEXTRACTOS::DefectoIntro(TIBEditGet* Campo) {
    const bool fecha =
        Campo == EFechaFacturaD || Campo == EFechaFacturaH || Campo == EVencimientoD || Campo == EVencimientoH;
    const bool desde = Campo == EFechaFacturaD || Campo == EVencimientoD || Campo == ETerceroD;
    if (fecha) {
        if (!QString(Campo->text()).remove(u'/').trimmed().isEmpty()) return false;
        Campo->setText(desde ? QStringLiteral("01/01/01") : QStringLiteral("31/12/50"));
        return true;
    }
    if (FuncionesTexto::TextoToEntero(Campo->text()) != 0) return false;
    Campo->setText(desde ? QStringLiteral("1") : QStringLiteral("99999999"));
    return true;
}

// The default is written on Return or Enter, but the event still goes on to QDialog::eventFilter;
// the key is never consumed here, and DefectoIntro's result is ignored.
bool THTESORERIAEXTRACTOS::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            if (auto* e = qobject_cast<TIBEditGet*>(objeto)) DefectoIntro(e);  // then the field moves on
    }
    return QDialog::eventFilter(objeto, evento);
}
