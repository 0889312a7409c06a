// The counter's payments page (cash taken out of the till during the day, entered with the keypad
// on the payments grid instead of the ticket lines) and a hairdresser's extras of a line.
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/CierreMostrador.h"
#include "ClienteServidor/Facturacion/pos/THFINTICKETS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "ClienteServidor/Facturacion/pos/TecladoTactil.h"

namespace {

// Switches the counter screen between its ticket-lines grid and its till payments grid, and edits
// a hairdresser's extras on a ticket line. Entering the payments grid loads the payments first and
// opens the keypad page. Leaving it hides the keypad page and shows the first article page again.
// In hairdresser mode the same button instead picks a registered customer and opens the
// end-of-ticket dialog in treatments mode. ExtrasPeluqueria opens that dialog in hairdresser mode
// with a line's discount, dye and operator filled in, then reads the accepted values back from the
// data module's cache. It saves the line before it stores the extras.
fb::Attachment& Db() { return DMFactu().DataFactu; }

// The text is trimmed before the comparison, so " Si " counts as yes; any other text, including an
// empty one, counts as no.
bool Si(const QString& v) { return v.trimmed() == QLatin1String("Si"); }

// The item is returned unowned; the table takes it over in setItem.
QTableWidgetItem* Celda(const QString& Texto, bool Derecha = false) {
    auto* c = new QTableWidgetItem(Texto);
    if (Derecha) c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

}  // namespace

void THMOSTRADOR::SPPagosClick() {
    if (Si(QString(TAp().Peluqueria))) {
        // A hairdresser's button lists a customer's treatments instead.
        qint32 cliente = 0;
        // If the customer choice is cancelled, nothing else happens.
        if (!THFINTICKETS::EligeClienteRegistrado(this, cliente)) return;
        // The chosen customer is put into the data module's ClienteBusqueda before the dialog
        // opens.
        DMFactu().ClienteBusqueda = cliente;
        RegistroFormularios::instancia().EjecutaModal(QLatin1String(CierreMostrador::kFinTickets), this, [](QDialog& d) {
            if (auto* f = dynamic_cast<THFINTICKETS*>(&d)) f->ModoTratamientos();
        });
        return;
    }
    // On entering the payments grid the payments load first; if the load fails, the error is shown
    // and the screen stays on the lines grid.
    if (PRejillas->currentWidget() != TabPagos) {
        try {
            CargaPagosCaja();
        } catch (const std::exception& e) {
            Error(QStringLiteral("Error al Cargar Pagos ..."), e);
            return;
        }
        // The keypad's new-button reads "Observaciones" while payments are shown and goes back to
        // "Nuevo" when the grid is left.
        TabTeclado->BNuevo->setText(QStringLiteral("Observaciones"));
        // The page to return to is stored only while the keypad tab is hidden, so entering twice
        // never replaces it with index 0, the keypad itself.
        if (!PPaginas->isTabVisible(0)) TabTeclado->Tag = PPaginas->currentIndex();
        PPaginas->setTabVisible(0, true);
        PPaginas->setCurrentIndex(0);
        PRejillas->setCurrentWidget(TabPagos);
        BPagos->setFocus();
        // A negative PagoActual means no payment is selected, and the grid's current cell is left
        // alone.
        if (PagoActual >= 0) BPagos->setCurrentCell(PagoActual, 0);
        return;
    }
    TabTeclado->BNuevo->setText(QStringLiteral("Nuevo"));
    PPaginas->setTabVisible(0, false);
    PRejillas->setCurrentWidget(TabLineasVisual);
    // Index 1 is the first page after the keypad page; it is selected only when such a page
    // exists.
    if (PPaginas->count() > 1) PPaginas->setCurrentIndex(1);
}

void THMOSTRADOR::PintaPagosCaja() {
    // Setting the row count to 0 first drops every old item, so every row is built anew from
    // PagosCaja.
    BPagos->setRowCount(0);
    BPagos->setRowCount(int(PagosCaja.size()));
    for (int i = 0; i < int(PagosCaja.size()); ++i) {
        const TPagoCaja& p = PagosCaja[size_t(i)];
        BPagos->setItem(i, 0, Celda(p.Observaciones));
        // The amount has two decimals and a decimal comma, right-aligned: 12.5 is shown as
        // "12,50".
        BPagos->setItem(i, 1, Celda(QString::number(p.Importe, 'f', 2).replace('.', ','), true));
    }
    if (PagoActual >= 0) BPagos->setCurrentCell(PagoActual, 0);
}

void THMOSTRADOR::ExtrasPeluqueria(int fila) {
    // Rows out of range and lines whose Primario is 0 are ignored.
    if (fila < 0 || fila >= int(Lineas.size()) || Lineas[size_t(fila)].Primario == 0) return;
    // This is a copy, so the screen's Lineas changes only through GuardaLinea below.
    TLineaTicket linea = Lineas[size_t(fila)];
    TExtrasPeluqueria extras;
    try {
        extras = LineasTactil::ExtrasPeluqueria(Db(), linea.Primario);
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Cargar Linea Ticket ..."), e);
        return;
    }
    const int r = RegistroFormularios::instancia().EjecutaModal(
        QLatin1String(CierreMostrador::kFinTickets), this, [&](QDialog& d) {
            auto* f = dynamic_cast<THFINTICKETS*>(&d);
            if (!f) return;
            f->ModoPeluqueria();
            // A zero discount leaves the field empty; 7.5 is shown as "7,50".
            f->EDescuentoPQ->setText(linea.Descuento != 0 ? QString::number(linea.Descuento, 'f', 2).replace('.', ',')
                                                          : QString());
            f->ETintePQ->setText(extras.Tinte);
            // The operator is matched by the id in Qt::UserRole. An operator of 0 never matches,
            // and if several entries match, the last one wins.
            for (int i = 0; i < f->LVOperarios->count(); ++i)
                if (f->LVOperarios->item(i)->data(Qt::UserRole).toInt() == extras.Operario && extras.Operario != 0) {
                    f->EOperarioPQ->setText(f->LVOperarios->item(i)->text());
                    f->EOperarioPQ->setProperty("Tag", extras.Operario);
                }
        });
    // Anything but acceptance writes nothing.
    if (r != QDialog::Accepted) return;
    TDMFactu& dm = DMFactu();
    // The accepted values are read from the data module's cache under the keys TintePQ, OperarioPQ
    // and DescuentoPQ, not from the dialog's widgets.
    extras.Tinte = dm.SacaItemCache(QStringLiteral("TintePQ"));
    // An empty or non-numeric operator becomes 0 through toInt.
    extras.Operario = dm.SacaItemCache(QStringLiteral("OperarioPQ")).trimmed().toInt();
    linea.Descuento = FuncionesTexto::TextoToReal(dm.SacaItemCache(QStringLiteral("DescuentoPQ")));
    // The line is recalculated with the new discount before it is saved.
    LineaTicket::CalculaLinea(linea);
    // If the line cannot be saved, the extras are not written either.
    if (!GuardaLinea(linea)) return;
    try {
        LineasTactil::PonExtrasPeluqueria(Db(), linea.Primario, extras);
    } catch (const std::exception& e) {
        Error(QStringLiteral("Error al Grabar Linea Ticket ..."), e);
    }
}
