// The window's lists: the filters as typed, the four lists and their searches, the marks and
// groups of the rows, the menu entries, the keys, and the hand-over to the treasury window.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/treasury/RegistroTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THCOBROPAGO.h"
#include "ClienteServidor/Facturacion/treasury/THCOBROPAGOFilas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

using cobropago::Abre;
using cobropago::HayFila;
using cobropago::Numero;
using cobropago::Texto;

// Reads the collections page's filter fields as typed. Amounts go through TextoToReal and
// customers through TextoToEntero, while dates, invoices and treasury codes stay as text. Turning
// the filter into SQL happens later, inside AbreLista.
CobrosPagos::TFiltro THCOBROPAGO::FiltroCobros() const {
    CobrosPagos::TFiltro f;
    f.ImporteD = FuncionesTexto::TextoToReal(EImporteCobroD->text());
    f.ImporteH = FuncionesTexto::TextoToReal(EImporteCobroH->text());
    f.VencimientoD = EVencimientoCobroD->text();
    f.VencimientoH = EVencimientoCobroH->text();
    f.FacturaD = EFacturaCobroD->text();
    f.FacturaH = EFacturaCobroH->text();
    f.TesoreriaD = ETesoreriaCobroD->text();
    f.TesoreriaH = ETesoreriaCobroH->text();
    f.TerceroD = FuncionesTexto::TextoToEntero(EClienteD->text());
    f.TerceroH = FuncionesTexto::TextoToEntero(EClienteH->text());
    // The payment method filters by the combo item's data, not its visible text.
    f.FormaPago = CFormaCobro->currentData().toString();
    // Index 0 of the means combo means no filter, which gives an empty string.
    f.Medio = CMedioCobro->currentIndex() > 0 ? CMedioCobro->currentText() : QString();
    f.Documento = CDocumentoRecibido->currentText();
    return f;
}

CobrosPagos::TFiltro THCOBROPAGO::FiltroPagos() const {
    CobrosPagos::TFiltro f;
    f.ImporteD = FuncionesTexto::TextoToReal(EImportePagoD->text());
    f.ImporteH = FuncionesTexto::TextoToReal(EImportePagoH->text());
    f.VencimientoD = EVencimientoPagoD->text();
    f.VencimientoH = EVencimientoPagoH->text();
    f.FacturaD = EFacturaPagoD->text();
    f.FacturaH = EFacturaPagoH->text();
    f.TesoreriaD = ETesoreriaPagoD->text();
    f.TesoreriaH = ETesoreriaPagoH->text();
    f.TerceroD = FuncionesTexto::TextoToEntero(EProveedorD->text());
    f.TerceroH = FuncionesTexto::TextoToEntero(EProveedorH->text());
    f.FormaPago = CFormaPago->currentData().toString();
    f.Medio = CMedioPago->currentIndex() > 0 ? CMedioPago->currentText() : QString();
    f.Documento = CDocumentoEmitido->currentText();
    return f;
}

// Gives 0 for a closed or empty list. Abre skips the locate when PRIMARIO is 0, so such a list
// reopens on its first row.
double THCOBROPAGO::PrimarioActual(const TIBDataGet& Lista) const {
    return HayFila(Lista) ? Numero(Lista, "PRIMARIO") : 0;
}

// Close, new statement, open, in that order. A failure while building the statement leaves the
// list closed. A date conversion error shows a warning, and any other std::exception shows its
// text. A database error while opening is only logged and reported through DMTeso.
void THCOBROPAGO::AbreLista(TIBDataGet& Lista, CobrosPagos::TLista Tipo, const CobrosPagos::TFiltro& Filtro,
                            double Primario) {
    try {
        Lista.close();
        AsignaSentencia(Lista, CobrosPagos::SentenciaLista(Tipo, Filtro, TAp().PagareAdelantadoTE, TAp().Periodo));
        try {
            Abre(Lista, Primario);
        } catch (const fb::Error& e) {
            qCWarning(lcTesoreria, "%s sin abrir: %s", qUtf8Printable(Lista.objectName()), qUtf8Printable(e.message()));
            DMTeso().ReportaErrorTesoreria(Lista);
        }
    } catch (const FuncionesTexto::ErrorConversion& e) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Fecha Incorrecta ..."));
        qCInfo(lcTesoreria, "Filtro de tesorería rechazado: %s", e.what());
    } catch (const std::exception& e) {
        qCWarning(lcTesoreria, "Lista de tesorería sin abrir: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
}

void THCOBROPAGO::RefrescaCobros() {
    // The cursor's PRIMARIO is read before AbreLista closes the list, because it cannot be read
    // once the list is closed.
    AbreLista(*XCobrosPendientes, CobrosPagos::TLista::CobrosPendientes, FiltroCobros(),
              PrimarioActual(*XCobrosPendientes));
}

void THCOBROPAGO::RefrescaCobrosContabilizar() {
    AbreLista(*XCobrosPendientes, CobrosPagos::TLista::CobrosContabilizar, FiltroCobros(),
              PrimarioActual(*XCobrosPendientes));
}

void THCOBROPAGO::RefrescaPagos() {
    AbreLista(*XPagosPendientes, CobrosPagos::TLista::PagosPendientes, FiltroPagos(),
              PrimarioActual(*XPagosPendientes));
    // The payments refreshes also update the payment panel and put the focus back on the payments
    // grid.
    MuestraPago();
    BPagoPendiente->setFocus();
}

void THCOBROPAGO::RefrescaPagosContabilizar() {
    AbreLista(*XPagosPendientes, CobrosPagos::TLista::PagosContabilizar, FiltroPagos(),
              PrimarioActual(*XPagosPendientes));
    MuestraPago();
    BPagoPendiente->setFocus();
}

namespace {

// A "Desde" field whose "Hasta" is empty does not filter: emptied before the search.
void VaciaSinHasta(const std::vector<std::pair<TIBEditGet*, TIBEditGet*>>& pares) {
    // For example, "Desde" 100 with a blank "Hasta" clears the 100, so the search ignores both
    // amount bounds.
    for (const auto& [d, h] : pares)
        if (h->text().trimmed().isEmpty()) d->clear();
}

}  // namespace

void THCOBROPAGO::BBuscarCobrosClick() {
    // The Tag property records which collections list was last asked for: 0 here and 1 for the
    // to-post list.
    BPendientesContabilizar->setProperty("Tag", 0);
    VaciaSinHasta({{EImporteCobroD, EImporteCobroH},
                   {EVencimientoCobroD, EVencimientoCobroH},
                   {EFacturaCobroD, EFacturaCobroH},
                   {EClienteD, EClienteH},
                   {ETesoreriaCobroD, ETesoreriaCobroH}});
    RefrescaCobros();
    BCobroPendiente->setFocus();
}

void THCOBROPAGO::BPendientesContabilizarClick() {
    BPendientesContabilizar->setProperty("Tag", 1);
    RefrescaCobrosContabilizar();
    BCobroPendiente->setFocus();
}

void THCOBROPAGO::BBuscarPagosClick() {
    VaciaSinHasta({{EImportePagoD, EImportePagoH},
                   {EVencimientoPagoD, EVencimientoPagoH},
                   {EFacturaPagoD, EFacturaPagoH},
                   {EProveedorD, EProveedorH},
                   {ETesoreriaPagoD, ETesoreriaPagoH}});
    RefrescaPagos();
}

void THCOBROPAGO::IBBoton2Click() { RefrescaPagosContabilizar(); }

// Gives the PRIMARIO of each selected row, or of the current row when none is selected. It gives
// nothing for an empty list. Rows are sorted so the dataset moves forward; selected rows {5, 2}
// are visited as 2 then 5. The cursor is then put back on its bookmark.
std::vector<double> THCOBROPAGO::Elegidas(TIBGridGet* Lista) {
    TIBDataGet& d = *Lista->DataGet();
    std::vector<double> r;
    if (!HayFila(d)) return r;
    QList<int> filas = Lista->SelectedRows();
    if (filas.isEmpty()) {
        r.push_back(Numero(d, "PRIMARIO"));
        return r;
    }
    std::sort(filas.begin(), filas.end());
    const int actual = d.bookmark();
    for (int f : filas) {
        d.gotoBookmark(f);
        r.push_back(Numero(d, "PRIMARIO"));
    }
    d.gotoBookmark(actual);
    return r;
}

void THCOBROPAGO::CambiaMarca(TIBGridGet* Lista) {
    const std::vector<double> elegidas = Elegidas(Lista);
    if (elegidas.empty()) return;
    try {
        // Toggles the user's marks on the chosen bills. On a database error the selection and the
        // list stay as they were.
        CobrosPagos::CambiaMarcas(elegidas, TAp().CodigoUsuario);
    } catch (const fb::Error& e) {
        qCWarning(lcTesoreria, "Marcas de tesorería sin cambiar: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        return;
    }
    // The multi-row selection is cleared only after the marks change. The list is then reopened on
    // the same PRIMARIO so the new marks show.
    if (!Lista->SelectedRows().isEmpty()) Lista->ClearSelectedRows();
    TIBDataGet& d = *Lista->DataGet();
    const double primario = PrimarioActual(d);
    // The list as it is now, the cursor where it was.
    try {
        d.close();
        Abre(d, primario);
    } catch (const fb::Error& e) {
        qCWarning(lcTesoreria, "Lista de tesorería sin releer: %s", qUtf8Printable(e.message()));
        DMTeso().ReportaErrorTesoreria(d);
    }
    Lista->viewport()->update();
}

void THCOBROPAGO::CambiaGrupo(TIBGridGet* Lista) {
    TIBDataGet& d = *Lista->DataGet();
    if (!HayFila(d)) return;
    QString grupo = Texto(d, "GRUPO");
    // The prompt starts with the row's current group. The result is applied even when the prompt
    // is cancelled.
    PideGrupo(grupo);  // cancelled: the prefilled group, as it always was
    // The chosen rows and the cursor are read before the change, because the reopen below loses
    // the selection's positions.
    const std::vector<double> elegidas = Elegidas(Lista);
    const double primario = PrimarioActual(d);
    try {
        CobrosPagos::CambiaGrupo(elegidas, grupo.trimmed());
        d.close();
        Abre(d, primario);
    } catch (const fb::Error& e) {
        // A failed group change is dropped; the log keeps why.
        qCWarning(lcTesoreria, "Grupo de tesorería sin cambiar: %s", qUtf8Printable(e.message()));
    }
    Lista->viewport()->update();
}

void THCOBROPAGO::MarcaCobro() { CambiaMarca(BCobroPendiente); }
void THCOBROPAGO::MarcaPago() { CambiaMarca(BPagoPendiente); }
void THCOBROPAGO::CambiaGrupoCobro() { CambiaGrupo(BCobroPendiente); }
void THCOBROPAGO::CambiaGrupoPago() { CambiaGrupo(BPagoPendiente); }

void THCOBROPAGO::VerSumaSeleccin1Click() {
    try {
        // Adds up the amounts of the user's selected bills and shows the total with two decimals.
        const double suma = CobrosPagos::SumaSeleccion(TAp().CodigoUsuario);
        core::mensaje(core::TipoMensaje::Informacion, fb::formatNumber(suma, QStringLiteral("##,###,##0.00")));
    } catch (const fb::Error& e) {
        qCWarning(lcTesoreria, "Suma de la selección sin leer: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
    }
}

void THCOBROPAGO::Recalifica(QWidget* Pagina, bool Cobro) {
    // Acts only while its own page is the current tab. The collections entry does nothing while
    // the payments tab shows, and the reverse.
    if (PCobroPago->currentWidget() != Pagina) return;
    try {
        // Requires at least one selected record for the user before opening the recalification
        // window.
        if (CobrosPagos::SeleccionadosUsuario(TAp().CodigoUsuario) < 1) {
            core::mensaje(core::TipoMensaje::Aviso, CobrosPagos::kNingunoSeleccionado);
            return;
        }
    } catch (const fb::Error& e) {
        qCWarning(lcTesoreria, "Selección sin contar: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        return;
    }
    // After the modal window closes, the page's list is reread to show the recalified bills.
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THRECALIFICACIONDEUDA"), this);
    if (Cobro) {
        RefrescaCobros();
        BCobroPendiente->setFocus();
    } else {
        RefrescaPagos();
    }
}

void THCOBROPAGO::Recalificacin1Click() { Recalifica(TabCobro, true); }
void THCOBROPAGO::MenuItem4Click() { Recalifica(TabPago, false); }

void THCOBROPAGO::ArrancaTesoreria(TIBGridGet* Lista) {
    const TIBDataGet& d = *Lista->DataGet();
    // The treasury lists start at the module's start key.
    if (HayFila(d)) DMTeso().PrimarioBusqueda = Numero(d, "PRIMARIO");
    // Closing a dialog ends in done(), so the selection reminder below appears before the treasury
    // opens.
    close();
    QObject* principal = DMProcesos().VentanaPrincipal;
    // The queued call opens the treasury only after this event finishes. A missing main window or
    // method is only logged.
    if (!principal || !QMetaObject::invokeMethod(principal, "ArrancaTesoreria", Qt::QueuedConnection))
        qCWarning(lcTesoreria, "Ninguna ventana principal abre la tesorería");
}

void THCOBROPAGO::done(int r) {
    try {
        // Warns when the user leaves with records still selected. A failed count is only logged,
        // and the dialog closes anyway.
        if (CobrosPagos::SeleccionadosUsuario(TAp().CodigoUsuario) > 0)
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Recuerda que Tienes Registros en SELECCION ..."));
    } catch (const fb::Error& e) {
        qCWarning(lcTesoreria, "Selección sin contar al cerrar: %s", qUtf8Printable(e.message()));
    }
    QDialog::done(r);
}

// Returns true when a key is consumed. Space or keypad plus toggles marks, and Enter changes the
// group. Escape on collections jumps to the first filter field. Keypad digits run commands: 1 and
// 2 on collections only, 4 collects or pays with mode 0 or 3, and 5 posts. Digits from the main
// keyboard are not consumed.
bool THCOBROPAGO::TeclaRejilla(TIBGridGet* Lista, int Tecla, Qt::KeyboardModifiers Mods) {
    const bool teclado = Mods.testFlag(Qt::KeypadModifier);
    const bool cobros = Lista == BCobroPendiente;
    if ((Tecla == Qt::Key_Plus && teclado) || Tecla == Qt::Key_Space) {
        CambiaMarca(Lista);
        return true;
    }
    if (Tecla == Qt::Key_Return || Tecla == Qt::Key_Enter) {
        CambiaGrupo(Lista);
        return true;
    }
    if (Tecla == Qt::Key_Escape && cobros) {
        EImporteCobroD->setFocus();
        return true;
    }
    if (!teclado) return false;
    switch (Tecla) {
        case Qt::Key_1:
            if (!cobros) return false;
            RecibeDocumento();
            return true;
        case Qt::Key_2:
            if (!cobros) return false;
            AplicaTesoreriaCobro();
            return true;
        case Qt::Key_4:
            if (cobros) {
                ModoOperacion = 0;
                CobraSeleccion();
            } else {
                ModoOperacion = 3;
                PagaSeleccion();
            }
            return true;
        case Qt::Key_5: cobros ? ContabilizarCobrosClick() : ContabilizarPagosClick(); return true;
        default: return false;
    }
}

bool THCOBROPAGO::eventFilter(QObject* objeto, QEvent* evento) {
    // Only key presses are handled here. Every other event goes straight to the default filter.
    if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    // Keys the grid does not consume still reach the default filter.
    if (objeto == BCobroPendiente || objeto == BPagoPendiente)
        return TeclaRejilla(static_cast<TIBGridGet*>(objeto), k->key(), k->modifiers()) ||
               QDialog::eventFilter(objeto, evento);
    // "Desde" fields: Enter copies into "Hasta"; End on the due date goes to the search button.
    const std::vector<std::pair<TIBEditGet*, TIBEditGet*>> pares{{EImporteCobroD, EImporteCobroH},
                                                                 {EVencimientoCobroD, EVencimientoCobroH},
                                                                 {EFacturaCobroD, EFacturaCobroH},
                                                                 {EClienteD, EClienteH},
                                                                 {ETesoreriaCobroD, ETesoreriaCobroH},
                                                                 {EImportePagoD, EImportePagoH},
                                                                 {EVencimientoPagoD, EVencimientoPagoH},
                                                                 {EFacturaPagoD, EFacturaPagoH},
                                                                 {EProveedorD, EProveedorH},
                                                                 {ETesoreriaPagoD, ETesoreriaPagoH}};
    for (const auto& [d, h] : pares) {
        if (objeto != d) continue;
        // Enter copies "Desde" into "Hasta", and the amount fields are reformatted with two
        // decimals. The event is not consumed, so the field still receives Enter.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            h->setText(d == EImporteCobroD || d == EImportePagoD
                           ? fb::formatNumber(FuncionesTexto::TextoToReal(d->text()), QStringLiteral("###,###,##0.00"))
                           : d->text());
        } else if (k->key() == Qt::Key_End && (d == EVencimientoCobroD || d == EVencimientoPagoD)) {
            (d == EVencimientoCobroD ? BBuscarCobros : BBuscarPagos)->setFocus();
            // End on a due-date field is consumed and moves the focus to that page's search
            // button.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
