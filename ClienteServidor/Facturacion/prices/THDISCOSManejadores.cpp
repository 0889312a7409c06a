// The record shop form's handlers: the list's moves, the code entry, the searches, the save, the
// monthly sales page, the listing and the keys.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/prices/AyudasPrecios.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/THDISCOS.h"
#include "ClienteServidor/Facturacion/shell/THLISTADOTABLAS.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TIBListador.h"
#include "IBObjetos/ui/TBuscar.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

// ---------------------------------------------------------------------------------------------
// The list

void THDISCOS::Primero() {
    // Drops the code chosen by the last BuscaArticulo, so this reload no longer uses it.
    DMFactu().CodigoBusqueda = QString();
    reglas_->CargaPagina();
}

void THDISCOS::Ultimo() { reglas_->UltimaPagina(); }

// Moves inside the loaded page and asks the rules for the next page only at its end: on row 5 of 5
// PaginaSiguiente runs, on row 3 next() does. Ignored while a row is being edited so it is never
// left half typed.
void THDISCOS::Siguiente() {
    TIBDataGet& d = Discos();
    if (!d.active() || EnEdicion()) return;
    if (d.isEmpty() || d.atLastRow())
        reglas_->PaginaSiguiente();
    else
        d.next();
}

void THDISCOS::Anterior() {
    TIBDataGet& d = Discos();
    if (!d.active() || EnEdicion()) return;
    // recNo counts from 1, so row 1 or an empty page pages back instead of moving.
    if (d.isEmpty() || d.recNo() <= 1)
        reglas_->PaginaAnterior();
    else
        d.prior();
}

void THDISCOS::Borra() {
    TIBDataGet& d = Discos();
    if (!d.active() || d.isEmpty() || EnEdicion()) return;
    d.Borra();
    // The page is reloaded after the delete so the list no longer shows the removed row.
    reglas_->CargaPagina();
}

void THDISCOS::Movido() {
    const TIBDataGet& d = Discos();
    // Modo 1 means the last act was a save: the saved code shown by BGrabarClick stays in the
    // entry until the cursor next moves.
    if (Modo == 1 && !EnEdicion()) ICodigo->clear();
    // The sales figures are loaded only while their page is visible; CargaAcumuladores does it
    // when the page is opened.
    if (PDiscos->currentWidget() == TAcumuladores && d.active() && !d.isEmpty() && !EnEdicion())
        reglas_->CargaAcumuladores(DMVistas().VDiscos, d.fieldByName(QStringLiteral("CodigoArticulos")).asString());
    // CTipoIva is not bound: it follows the row.
    const fb::Field* tipo = d.active() && !d.isEmpty() ? d.findField(QStringLiteral("TipoIva")) : nullptr;
    // The row's type is matched as trimmed text: "3" selects index 3, while a null, absent or
    // unlisted type such as "7" selects the empty entry at 0.
    const int i = tipo ? CTipoIva->findText(tipo->asString().trimmed()) : -1;
    CTipoIva->setCurrentIndex(i < 0 ? 0 : i);
}

// ---------------------------------------------------------------------------------------------
// Editing

void THDISCOS::EditaDisco() {
    // Needs a current row; the entry shows its code and the dataset enters modify mode unless an
    // edit is already open.
    TIBDataGet& d = Discos();
    if (!d.active() || d.isEmpty()) return;
    EDenominacion->setFocus(Qt::OtherFocusReason);
    ICodigo->setText(d.fieldByName(QStringLiteral("CodigoArticulos")).asString().trimmed());
    if (!EnEdicion()) d.Modifica();
}

// Starts no row itself: it marks Modo 3 and sends focus to the code entry, where the code typed
// next is opened by ICodigoIntro.
void THDISCOS::Inserta() {
    Modo = 3;
    ICodigo->setFocus(Qt::OtherFocusReason);
    // The default VAT as text, e.g. 2 gives "2" at index 2; an unlisted default gives -1 and
    // leaves the combo unchanged.
    const int i = CTipoIva->findText(QString::number(TAp().IvaDefecto));
    if (i > 0) CTipoIva->setCurrentIndex(i);
}

void THDISCOS::ICodigoIntro() {
    const QString texto = ICodigo->text();
    // A blank code ends the entry and moves to the save button.
    if (texto.trimmed().isEmpty()) {
        BGrabar->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (reglas_->AbreCodigo(texto) == ReglasDiscos::Apertura::Nada) return;
    // Movido brings the VAT combo and sales page in line with the row just opened.
    Movido();
    EDenominacion->setFocus(Qt::OtherFocusReason);
}

// Index 0 passes an empty text to the rules.
void THDISCOS::CTipoIvaChange() { reglas_->PonTipoIva(CTipoIva->currentText()); }

void THDISCOS::BGrabarClick() {
    // Each refusal puts the cursor on the control to correct; failures and calls outside an edit
    // end here with no other change.
    switch (reglas_->Graba()) {
        case ReglasDiscos::Resultado::FaltaDenominacion: EDenominacion->setFocus(Qt::OtherFocusReason); return;
        case ReglasDiscos::Resultado::FaltaCodigo: ICodigo->setFocus(Qt::OtherFocusReason); return;
        case ReglasDiscos::Resultado::YaExiste: ICodigo->setFocus(Qt::OtherFocusReason); return;
        case ReglasDiscos::Resultado::Fallo:
        case ReglasDiscos::Resultado::SinEdicion: return;
        case ReglasDiscos::Resultado::Grabado: break;
    }
    // After a save the entry shows the saved row's code and the list takes focus; Movido clears
    // the entry on the next move.
    Modo = 1;
    const TIBDataGet& d = Discos();
    ICodigo->setText(d.active() && !d.isEmpty() ? d.fieldByName(QStringLiteral("CodigoArticulos")).asString().trimmed()
                                                : QString());
    BArticulos->setFocus(Qt::OtherFocusReason);
}

void THDISCOS::LimpiaCampos() {
    // Only controls on SDiscos are cleared, so the sales page fields on SVDiscos keep their
    // values.
    for (TIBGet* e : findChildren<TIBGet*>())
        if (e->DataSource() == SDiscos) e->clear();
}

// Three cases: code entry outside an edit closes the form (closeEvent cancels the row); the list
// sends focus to the code entry; anything else, the code entry while editing included, cancels
// grid and row edits and clears the entry and bound fields.
bool THDISCOS::Escape(QWidget* foco) {
    if (foco == ICodigo && !EnEdicion()) {
        close();
        return true;
    }
    if (foco == BArticulos) {
        ICodigo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    BArticulos->CancelaEdicion();
    Discos().Cancela();
    ICodigo->clear();
    ICodigo->setFocus(Qt::OtherFocusReason);
    LimpiaCampos();
    return false;
}

// ---------------------------------------------------------------------------------------------
// Searches

void THDISCOS::BuscaArticulo() {
    if (!Buscar) return;
    TBuscar b;
    b.BaseDatosBuscar = &DMFactu().DataFactu;
    b.CamposBusqueda = QStringLiteral("Codigo Articulo, Denominacion");
    b.PicturesBusqueda = QStringLiteral("SinPicture,SinPicture");
    b.Columnas = QStringLiteral("CodigoArticulos, Denominacion");
    b.AnchosColumnas = QStringLiteral("100, 250");
    b.Titulo = QStringLiteral("BUSCAR ARTICULOS");
    b.Select1 = {QStringLiteral("select AR.CodigoArticulos, AR.Denominacion"), QStringLiteral("  from Articulos AR"),
                 QStringLiteral(" where AR.CodigoArticulos is not null"),
                 QStringLiteral("   and Ar.CodigoArticulos >= :InValor1"),
                 QStringLiteral("  order by AR.CodigoArticulos ")};
    b.Select2 = {QStringLiteral("select AR.CodigoArticulos, AR.Denominacion"), QStringLiteral("  from Articulos AR"),
                 QStringLiteral(" where AR.CodigoArticulos containing :InValor1"),
                 QStringLiteral("    or Ar.Denominacion containing :InValor2")};
    // The chosen code becomes DMFactu().CodigoBusqueda and the page is reloaded around it, with
    // the list focused.
    const QString codigo = Buscar(b);
    if (codigo.isEmpty()) return;
    DMFactu().CodigoBusqueda = codigo;
    reglas_->CargaPagina();
    BArticulos->setFocus(Qt::OtherFocusReason);
}

void THDISCOS::BuscaProveedor() {
    // Only while editing, because the result is written into the row: the code text is turned into
    // the integer stored in Proveedor1.
    if (!Buscar || !EnEdicion()) return;
    TBuscar b;
    b.BaseDatosBuscar = &DMFactu().DataFactu;
    b.CamposBusqueda = QStringLiteral("Cualquiera");
    b.PicturesBusqueda = QStringLiteral("SinPicture");
    b.Columnas = QStringLiteral("Codigo, CodigoCuentas, Denominacion");
    b.AnchosColumnas = QStringLiteral("50, 80, 400");
    b.Titulo = QStringLiteral("BUSCAR PROVEEDORES");
    b.Select1 = {QStringLiteral("select Codigo, CodigoCuentas, Denominacion"), QStringLiteral("  from VProveedores"),
                 QStringLiteral(" where CodigoCuentas is not null"),
                 QStringLiteral("   and (    Codigo Containing :InValor1"),
                 QStringLiteral("         or CodigoCuentas Containing :InValor2"),
                 QStringLiteral("         or Denominacion Containing :InValor3 )")};
    const QString codigo = Buscar(b);
    if (codigo.isEmpty()) return;
    Discos().fieldByName(QStringLiteral("Proveedor1")).setInteger(FuncionesTexto::TextoToEntero(codigo));
}

void THDISCOS::BuscaFamilia() {
    if (!Buscar) return;
    const TIBDataGet& d = Discos();
    // The supplier goes in as a number: an empty field is supplier 0, never half a statement.
    const fb::Field* p = d.active() ? d.findField(QStringLiteral("Proveedor1")) : nullptr;
    const qint64 proveedor = p && !p->isNull() ? FuncionesTexto::TextoToEntero(p->asString()) : 0;
    TBuscar b;
    b.BaseDatosBuscar = &DMFactu().DataFactu;
    b.CamposBusqueda = QStringLiteral("Cualquiera");
    b.PicturesBusqueda = QStringLiteral("SinPicture");
    b.Columnas = QStringLiteral(
        "Familia, Proveedor, PrecioUC, PrecioT1, PrecioT2, PrecioT3, PrecioT4,                              PrecioT5, "
        "PrecioT6, PrecioT7, PrecioT8");
    b.AnchosColumnas = QStringLiteral("75, 100, 75, 75, 75, 75, 75, 75, 75, 75, 75");
    b.Titulo = QStringLiteral("BUSCAR FAMILIAS");
    b.Select1 = {QStringLiteral("select TA.Familia, "), QStringLiteral("       Round( PrecioUC, 2 ) as PrecioUC, ")};
    // One line per tariff, e.g. n=3 gives "Round( PrecioT3, 2 ) as PrecioT3,"; the trailing comma
    // of tariff 8 is closed by the supplier name that follows.
    for (int n = 1; n <= 8; ++n) b.Select1 << QStringLiteral("       Round( PrecioT%1, 2 ) as PrecioT%1,").arg(n);
    b.Select1 << QStringLiteral("       VP.Denominacion as Proveedor")
              << QStringLiteral("  from TarifasFamilia TA, VProveedores VP")
              << QStringLiteral(" where TA.Familia is not null") << QStringLiteral("   and VP.Codigo = TA.Proveedor")
              << QStringLiteral("   and TA.Familia containing :InValor1")
              << QStringLiteral("   and TA.Proveedor = ") + QString::number(proveedor);
    const QString familia = Buscar(b);
    if (familia.isEmpty()) return;
    // The row takes the family only in an edit; the control shows it either way.
    if (EnEdicion()) Discos().fieldByName(QStringLiteral("Familia")).setString(familia);
    EFamilia->setText(familia);
}

// ---------------------------------------------------------------------------------------------
// Pages and listing

void THDISCOS::CargaAcumuladores() {
    // Already on the sales page: nothing is reloaded. It also refuses while DMFactu().FArticulos
    // is in edit.
    if (PDiscos->currentWidget() == TAcumuladores) return;
    if (AyudasPrecios::EnEdicion(DMFactu().FArticulos)) return;
    const TIBDataGet& d = Discos();
    // The wait cursor covers the page switch and the load; restoreOverrideCursor undoes it after
    // both.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PDiscos->setCurrentWidget(TAcumuladores);
    if (d.active() && !d.isEmpty())
        reglas_->CargaAcumuladores(DMVistas().VDiscos, d.fieldByName(QStringLiteral("CodigoArticulos")).asString());
    QApplication::restoreOverrideCursor();
}

void THDISCOS::VerDatos() {
    PDiscos->setCurrentWidget(TDatos);
    BArticulos->setFocus(Qt::OtherFocusReason);
}

void THDISCOS::ImprimeDiscos() {
    try {
        THLISTADOTABLAS f(this);
        f.setWindowTitle(QStringLiteral("Listado Ficheros y Tablas..."));
        f.Etiqueta->setText(QStringLiteral("Listado Especial Discos ..."));
        // The list lends its source to the monthly sales view while the lister has it.
        SDiscos->setDataSet(&DMVistas().VDiscos);
        f.Listador->DataSource = SDiscos;
        f.Listador->QReport = f.Impresor;
        f.Impresor->DataSource = SDiscos;
        f.Impresor->Empresa = TAp().NombreEmpresa;
        f.Impresor->Periodo = TAp().Periodo;
        f.Listador->Loaded();
        if (MuestraListado) MuestraListado(f);
    } catch (const std::exception& e) {
        qCWarning(lcPrecios) << "Listado de discos:" << e.what();
        // The listing is the user's command: its failure is told.
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    // Outside the try, so the article dataset is put back under the list and fields after a normal
    // listing and after a failure alike.
    SDiscos->setDataSet(&Discos());
}

// ---------------------------------------------------------------------------------------------
// Keys

bool THDISCOS::eventFilter(QObject* objeto, QEvent* e) {
    // Focus entering the list during an edit is passed on; returning false still delivers the
    // focus event.
    if (objeto == BArticulos && e->type() == QEvent::FocusIn && EnEdicion()) {
        // The list cannot be entered while a row is being typed.
        focusNextChild();
        return false;
    }
    // Entering the launch date field lets the rules fill in its launch date value.
    if (e->type() == QEvent::FocusIn && objeto == EFechaAlta) reglas_->FechaLanzamiento();
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, e);
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    const bool intro = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    // Escape is consumed whatever Escape returns, so no control sees it.
    if (tecla == Qt::Key_Escape) {
        Escape(qobject_cast<QWidget*>(objeto));
        return true;
    }
    // During an edit End jumps to the save button from any control but the list.
    if (tecla == Qt::Key_End && EnEdicion() && objeto != BArticulos) {
        BGrabar->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (objeto == ICodigo && intro) {
        ICodigoIntro();
        return true;
    }
    // Intro on a blank family during an edit opens the family search; with text it falls through.
    if (objeto == EFamilia && intro && EnEdicion() && EFamilia->text().trimmed().isEmpty()) {
        BuscaFamilia();
        return true;
    }
    if (objeto == ETarifaActiva && intro && EnEdicion()) {
        // What was typed reaches the row before the prices are looked up.
        Discos().fieldByName(QStringLiteral("TarifaActiva")).setString(ETarifaActiva->text().trimmed());
        reglas_->PreciosFamilia();
        // False lets the key go on to the control after the prices are set.
        return false;
    }
    // The list's own row keys are replaced: Home and End go to first and last page, arrows and
    // page keys step through Siguiente and Anterior, Intro edits the row.
    if (objeto == BArticulos) {
        switch (tecla) {
            case Qt::Key_Home: Primero(); return true;
            case Qt::Key_End: Ultimo(); return true;
            case Qt::Key_Down:
            case Qt::Key_PageDown: Siguiente(); return true;
            case Qt::Key_Up:
            case Qt::Key_PageUp: Anterior(); return true;
            case Qt::Key_Return:
            case Qt::Key_Enter: EditaDisco(); return true;
            default: break;
        }
    }
    return QWidget::eventFilter(objeto, e);
}

void THDISCOS::closeEvent(QCloseEvent* e) {
    // A pending edit of the article row is cancelled before the window closes.
    Discos().Cancela();
    QWidget::closeEvent(e);
}
