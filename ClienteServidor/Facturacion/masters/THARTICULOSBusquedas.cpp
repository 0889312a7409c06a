// The article card's look-ups: the generic search of the focused coded field, the family list,
// the checks made on Enter in the alias and the production customer and format, and the VAT price
// dialog of the first rate.
#include <QAction>
#include <QApplication>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ListasArticulos.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasArticulos.h"
#include "ClienteServidor/Facturacion/masters/THARTICULOS.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THBuscar.h"
#include "IBObjetos/ui/THPRECIOIVA.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"

// Installs the default modal windows; tests can replace BuscaGeneral, BuscaLista and PrecioIva
// after this runs. BuscaLista gives an empty string on a cancel and the trimmed result otherwise,
// and PrecioIva is true only when the VAT price dialog is accepted.
void THARTICULOS::ConectaBusquedas() {
    BuscaGeneral = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    BuscaLista = [this](TBuscar& b) {
        THBuscar h(this);
        h.PreparaLista(b);
        if (h.exec() != QDialog::Accepted) return QString();
        h.DevuelveResultado(b);
        return b.Resultado.trimmed();
    };
    PrecioIva = [this] {
        THPRECIOIVA h(this);
        return h.exec() == QDialog::Accepted;
    };
    // The menu action, the search button and each coded field's own search all end in BuscaCampo,
    // which picks the field by what has the focus.
    connect(BuscarGeneral, &QAction::triggered, this, [this] { BuscaCampo(); });
    connect(SBBuscar, &QPushButton::clicked, this, [this] { BuscaCampo(); });
    for (TIBGet* e :
         {EClientePro, EFormatoPro, EProveedor1, EProveedor2, EProveedor3, EAlternativo1, EAlternativo2, EAlternativo3})
        e->AlBuscar = [this](QObject*) { BuscaCampo(); };
    EFamilia->AlBuscar = [this](QObject*) { EFamiliaAlBuscar(); };
    // Entering the first rate selects its whole text, so a typed price replaces the old one.
    ETarifas.first()->OnEnter = [this](QObject*) { ETarifas.first()->selectAll(); };
    // The tile attributes are hidden here: these checks run only when code reaches the fields.
    const std::pair<TIBGet*, ReglasArticulos::Atributo> atributos[] = {{EFormato, ReglasArticulos::Atributo::Formato},
                                                                       {EColor, ReglasArticulos::Atributo::Color},
                                                                       {ECalidad, ReglasArticulos::Atributo::Calidad}};
    for (const auto& [campo, atributo] : atributos) {
        // A value the rules refuse sends the focus back, so the field cannot be left with it.
        campo->OnExit = [this, campo, atributo](QObject*) {
            if (!reglas_->CompruebaAtributo(atributo, campo->text())) campo->setFocus(Qt::OtherFocusReason);
        };
    }
}

// Writes only while the row is in insert or edit, and only to a column the dataset has; otherwise
// the value is dropped without notice.
void THARTICULOS::PonColumna(const QString& columna, const QString& valor) {
    if (!Editando()) return;
    TIBDataGet& a = Articulos();
    if (a.findField(columna)) a.fieldByName(columna).setString(valor);
}

// The visible text always changes; the column named by the field's DataField changes only while
// editing.
void THARTICULOS::PonCampo(TIBGet* campo, const QString& valor) {
    campo->setText(valor);
    PonColumna(campo->DataField(), valor);
}

// The focused widget's name goes through CampoServido. If no TIBGet has the resulting name,
// EProveedor1 takes the result, so it lands in the supplier branch. TipoFichero ends the call with
// the value it had on entry.
void THARTICULOS::BuscaCampo() {
    QWidget* foco = QApplication::focusWidget();
    if (foco == EFamilia) return;  // the family has its own list
    const int tipoFichero = TipoFichero;
    const QString nombre = ReglasArticulos::CampoServido(foco ? foco->objectName() : QString());
    auto* campo = findChild<TIBGet*>(nombre);
    if (!campo) campo = EProveedor1;
    // r is empty when the search is cancelled, and then nothing is written.
    const auto r = BuscaTipo(BuscaGeneral, static_cast<quint8>(ReglasArticulos::TipoBusquedaCampo(nombre)));
    if (r) {
        const ResultadoBusqueda& dm = *r;
        if (campo == EClientePro) {
            PonCampo(EClientePro, QString::number(dm.ClienteBusqueda));
        } else if (campo == EFormatoPro) {
            // The format search gives a customer and a format together, so both columns and both
            // visible fields take the pair from the same chosen row.
            PonColumna(QStringLiteral("Cliente"), QString::number(dm.ClienteBusqueda));
            PonColumna(QStringLiteral("Formato"), QString::number(dm.EnteroBusqueda));
            PonCampo(EFormatoPro, QString::number(dm.EnteroBusqueda));
            PonCampo(EClientePro, QString::number(dm.ClienteBusqueda));
        } else if (campo == EProveedor1 || campo == EProveedor2 || campo == EProveedor3) {
            PonCampo(campo, QString::number(dm.ProveedorBusqueda));
        } else if (campo == ECompras || campo == EVentas) {
            PonCampo(campo, dm.CuentaBusqueda);
        } else if (campo == EFormato) {
            PonCampo(campo, dm.FormatoBusqueda);
        } else if (campo == EColor) {
            PonCampo(campo, dm.ColorBusqueda);
        } else if (campo == ECalidad) {
            PonCampo(campo, dm.CalidadBusqueda);
        } else {
            // Reached by the alternative articles and any other served field, which get the
            // article code.
            PonCampo(campo, dm.CodigoBusqueda);  // the alternative articles
        }
    }
    TipoFichero = tipoFichero;
}

void THARTICULOS::EFamiliaAlBuscar() {
    TBuscar b;
    b.BaseDatosBuscar = &DMFactu().DataFactu;
    b.Select1 = listasarticulos::SelectFamilias();
    b.CamposBusqueda = QStringLiteral("Familia");
    b.PicturesBusqueda = QStringLiteral("SinPicture");
    b.Columnas = QStringLiteral("Familia");
    b.AnchosColumnas = QStringLiteral("150");
    b.Titulo = QStringLiteral("BUSCAR FAMILIA");
    // An empty result, as on a cancel, leaves the family as it was; the focus returns to the field
    // either way.
    const QString familia = BuscaLista(b);
    if (!familia.isEmpty()) PonCampo(EFamilia, familia);
    EFamilia->setFocus(Qt::OtherFocusReason);
}

bool THARTICULOS::EAliasKeyDown() {
    // An empty alias is accepted without a check; otherwise AliasLibre is asked with the code now
    // in ECodigo.
    if (EAlias->text().isEmpty() || reglas_->AliasLibre(EAlias->text(), ECodigo->text())) return true;
    EAlias->setFocus(Qt::OtherFocusReason);
    return false;
}

bool THARTICULOS::EClienteProKeyDown() {
    // An empty customer opens the customer search (type 0) and is accepted whether or not a row is
    // chosen; a typed one must pass ClienteProValido.
    if (EClientePro->text().trimmed().isEmpty()) {
        if (const auto r = BuscaTipo(BuscaGeneral, 0)) PonCampo(EClientePro, QString::number(r->ClienteBusqueda));
        return true;
    }
    if (reglas_->ClienteProValido(EClientePro->text())) return true;
    EClientePro->setFocus(Qt::OtherFocusReason);
    return false;
}

bool THARTICULOS::EFormatoProKeyDown() {
    if (EFormatoPro->text().trimmed().isEmpty()) {
        // Same pattern with search type 78, which fills the production format and its customer
        // together.
        if (const auto r = BuscaTipo(BuscaGeneral, 78)) {
            PonCampo(EFormatoPro, QString::number(r->EnteroBusqueda));
            PonCampo(EClientePro, QString::number(r->ClienteBusqueda));
        }
        return true;
    }
    if (reglas_->FormatoProValido(EFormatoPro->text())) return true;
    EFormatoPro->setFocus(Qt::OtherFocusReason);
    return false;
}

void THARTICULOS::ETarifa1KeyDown() {
    if (!PrecioIva()) return;
    const EntornoUI& entorno = EntornoUI::instancia();
    // Only indexes 1 to count−1 are applied; for example, with 4 VAT items a returned 3 selects
    // item 3, while 0 or 4 leaves the combo unchanged. The rate is written only while editing.
    if (entorno.IvaDevuelto >= 1 && entorno.IvaDevuelto < CIva->count()) CIva->setCurrentIndex(entorno.IvaDevuelto);
    if (Editando()) Articulos().fieldByName(QStringLiteral("Tarifa1")).setFloat(entorno.PrecioSinIvaDevuelto);
}
