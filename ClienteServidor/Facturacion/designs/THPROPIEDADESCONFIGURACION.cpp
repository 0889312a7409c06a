/*
 * Edits a design's page layout and its print options. Edita is the entry point. It builds the
 * dialog, and Presenta shows the given values and keeps them as the originals. The muestra hook
 * then shows the dialog, and only if it returns true are Valores and Opciones read back into the
 * caller's structures. Picking a paper by hand runs AplicaPapel, which takes the proposal from
 * PapelesDiseno: it may set the page measure, fills only the number boxes that are zero, and may
 * lock rows or columns. If a stored paper or option is not in its list, the kept original is
 * returned instead of an empty choice.
 */
#include "ClienteServidor/Facturacion/designs/THPROPIEDADESCONFIGURACION.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/designs/ControlesPropiedades.h"
#include "ClienteServidor/Facturacion/designs/PapelesDiseno.h"

using namespace ControlesPropiedades;

namespace {

// The chosen item, or `dado` while the box has none (a stored value the list does not offer).
QString Elegido(const QComboBox& lista, const QString& dado, int largo) {
    // The box's choice is cut to `largo` characters, but the kept value `dado` is returned as
    // stored. Example: Acumular allows 30 characters, so "Por Fecha, Referencia" passes unchanged.
    return lista.currentIndex() < 0 ? dado : lista.currentText().left(largo);
}

// Numbers under their headings, side by side.
QGridLayout* Cabeceras(std::initializer_list<std::pair<QString, QSpinBox*>> numeros) {
    // Each heading goes in row 0 above its number in row 1, one column per pair in the given
    // order. The label is parented to the control's parent so both are owned by the same widget.
    auto* g = new QGridLayout;
    int c = 0;
    for (const auto& [titulo, control] : numeros) {
        auto* l = new QLabel(titulo, control->parentWidget());
        l->setBuddy(control);
        g->addWidget(l, 0, c);
        g->addWidget(control, 1, c++);
    }
    return g;
}

}  // namespace

THPROPIEDADESCONFIGURACION::THPROPIEDADESCONFIGURACION(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HPROPIEDADESCONFIGURACION"));
    setWindowTitle(QStringLiteral("Propiedades Configuración Impresora"));

    CPapelImpresora = Lista(this, "CPapelImpresora", PapelesDiseno::PapelesPagina());
    // The first paper is shown until Presenta picks the stored one.
    CPapelImpresora->setCurrentIndex(0);
    UFormato = Numero(this, "UFormato", 100);
    UMedidaPagina = Numero(this, "UMedidaPagina", 2000);
    UMedidaPagina->setEnabled(false);  // only a paper sets the measure
    UFilas = Numero(this, "UFilas", 100);
    UColumnas = Numero(this, "UColumnas", 100);
    UPrimeraLineas = Numero(this, "UPrimeraLineas", 100);
    UUltimaLineas = Numero(this, "UUltimaLineas", 100);
    CIncluirAlbaranes = Lista(this, "CIncluirAlbaranes", ListaIncluirAlbaranes());
    CAcumular = Lista(this, "CAcumular", ListaAcumular());
    COrdenarLineas = Lista(this, "COrdenarLineas", ListaOrdenarLineas());
    CIncluirContenedores = Lista(this, "CIncluirContenedores", ListaIncluirContenedores());
    CProteccionDatos = Lista(this, "CProteccionDatos", ListaProteccionDatos());
    // Data protection shows "No" until Presenta sets the stored choice.
    Elige(*CProteccionDatos, QStringLiteral("No"));
    CreaBotones(*this, BOk, BCancelar);

    // One grid, so that the paper's caption lines up with the options' captions.
    auto* rejilla = new QGridLayout;
    PonFila(*rejilla, QStringLiteral("Papel"), CPapelImpresora);
    // The row of numbers spans both columns of the grid below the paper.
    rejilla->addLayout(Cabeceras({{QStringLiteral("Formato"), UFormato},
                                  {QStringLiteral("Med. Pag."), UMedidaPagina},
                                  {QStringLiteral("Filas"), UFilas},
                                  {QStringLiteral("Columnas"), UColumnas},
                                  {QStringLiteral("PrimeraLineas"), UPrimeraLineas},
                                  {QStringLiteral("UltimaLineas"), UUltimaLineas}}),
                       1, 0, 1, 2);
    // Row 2 stays empty as a 6-pixel gap, so the option rows start at 3.
    rejilla->setRowMinimumHeight(2, 6);
    int fila = 3;
    // Each option puts its caption in column 0 and its list in column 1, taking rows 3 to 7.
    for (const auto& [titulo, lista] : {std::pair{QStringLiteral("Incluir Albaranes"), CIncluirAlbaranes},
                                        {QStringLiteral("Acumular"), CAcumular},
                                        {QStringLiteral("Ordenar Lineas "), COrdenarLineas},
                                        {QStringLiteral("Incluir Contenedores"), CIncluirContenedores},
                                        {QStringLiteral("Protección Datos"), CProteccionDatos}}) {
        auto* l = new QLabel(titulo, this);
        l->setBuddy(lista);
        rejilla->addWidget(l, fila, 0);
        rejilla->addWidget(lista, fila++, 1);
    }

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(rejilla);
    raiz->addSpacing(6);
    raiz->addLayout(Botones(BOk, BCancelar));

    // Only the user's choice applies a paper; presetting the box does not.
    connect(CPapelImpresora, &QComboBox::activated, this, &THPROPIEDADESCONFIGURACION::CPapelImpresoraChange);
    connect(BOk, &QPushButton::clicked, this, &THPROPIEDADESCONFIGURACION::BOkClick);
}

THPROPIEDADESCONFIGURACION::~THPROPIEDADESCONFIGURACION() = default;

// These two-letter codes fit the 2-character cut that Opciones applies to this option.
QStringList THPROPIEDADESCONFIGURACION::ListaIncluirAlbaranes() {
    return {QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Pi"),
            QStringLiteral("Re"), QStringLiteral("Or"), QStringLiteral("Pa")};
}

QStringList THPROPIEDADESCONFIGURACION::ListaAcumular() {
    return {QStringLiteral("No Acumular"),
            QStringLiteral("Por Articulo"),
            QStringLiteral("Por Vehiculo"),
            QStringLiteral("Por Albaran"),
            QStringLiteral("Por Fecha, Referencia"),
            QStringLiteral("Por Referencia"),
            QStringLiteral("Por Ticket"),
            QStringLiteral("Por Familia")};
}

QStringList THPROPIEDADESCONFIGURACION::ListaOrdenarLineas() {
    return {QStringLiteral("Orden Natural"), QStringLiteral("Articulo"),
            QStringLiteral("Fecha Lineal "), QStringLiteral("Albaran Linea + Fecha Lineal"),
            QStringLiteral("Fecha Albarán"), QStringLiteral("Denominacion"),
            QStringLiteral("Tipo Articulo"), QStringLiteral("Albarán")};
}

QStringList THPROPIEDADESCONFIGURACION::ListaIncluirContenedores() {
    return {QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Pi")};
}

QStringList THPROPIEDADESCONFIGURACION::ListaProteccionDatos() { return {QStringLiteral("No"), QStringLiteral("Si")}; }

void THPROPIEDADESCONFIGURACION::Presenta(const ValoresPagina& pagina, const OpcionesDiseno& opciones) {
    // The originals are kept so that Valores and Opciones can return them for any box left with no
    // choice.
    pagina_ = pagina;
    opciones_ = opciones;
    UMedidaPagina->setValue(pagina.Medida);
    UFilas->setValue(pagina.Filas);
    UColumnas->setValue(pagina.Columnas);
    UPrimeraLineas->setValue(pagina.PrimeraLinea);
    UUltimaLineas->setValue(pagina.UltimaLinea);
    // Choosing the paper here emits no activated signal, so AplicaPapel does not run. The stored
    // measure, rows, columns and lines stay exactly as saved.
    Elige(*CPapelImpresora, FuncionesImpresion::PapelToNombre(pagina.Papel));
    UFormato->setValue(pagina.Formato);
    Elige(*CIncluirAlbaranes, opciones.IncluirAlbaranes);
    Elige(*CAcumular, opciones.Acumular);
    Elige(*COrdenarLineas, opciones.OrdenarLineas);
    Elige(*CIncluirContenedores, opciones.IncluirContenedores);
    Elige(*CProteccionDatos, opciones.ProteccionDatos);
}

void THPROPIEDADESCONFIGURACION::AplicaPapel(TPapelImpresora papel) {
    const PapelesDiseno::Propuesta p = PapelesDiseno::PropuestaDialogo(papel);
    // Only boxes still at zero take the proposal. Example: rows at 66 stay 66 after a paper
    // change, while rows at 0 take p.Filas.
    if (p.CambiaMedida) UMedidaPagina->setValue(p.Medida);
    const auto siCero = [](QSpinBox* caja, int valor) {
        if (caja->value() == 0) caja->setValue(valor);
    };
    siCero(UFilas, p.Filas);
    siCero(UColumnas, p.Columnas);
    siCero(UPrimeraLineas, p.PrimeraLinea);
    siCero(UUltimaLineas, p.UltimaLinea);
    // Locks stay for the rest of the dialog, whatever paper comes next.
    if (p.BloqueaFilas) UFilas->setEnabled(false);
    if (p.BloqueaColumnas) UColumnas->setEnabled(false);
}

void THPROPIEDADESCONFIGURACION::CPapelImpresoraChange() {
    AplicaPapel(FuncionesImpresion::NombreToPapel(CPapelImpresora->currentText()));
    // The measure box stays read-only after every paper change, so the user cannot edit it by
    // hand.
    UMedidaPagina->setEnabled(false);
}

ValoresPagina THPROPIEDADESCONFIGURACION::Valores() const {
    ValoresPagina v;
    v.Medida = UMedidaPagina->value();
    v.Filas = UFilas->value();
    v.Columnas = UColumnas->value();
    v.PrimeraLinea = UPrimeraLineas->value();
    v.UltimaLinea = UUltimaLineas->value();
    v.Formato = UFormato->value();
    // If the stored paper is not in the list, the box has no choice, and the paper given to
    // Presenta comes back unchanged.
    v.Papel = CPapelImpresora->currentIndex() < 0 ? pagina_.Papel
                                                  : FuncionesImpresion::NombreToPapel(CPapelImpresora->currentText());
    return v;
}

OpcionesDiseno THPROPIEDADESCONFIGURACION::Opciones() const {
    OpcionesDiseno o;
    o.IncluirAlbaranes = Elegido(*CIncluirAlbaranes, opciones_.IncluirAlbaranes, 2);
    o.Acumular = Elegido(*CAcumular, opciones_.Acumular, 30);
    o.OrdenarLineas = Elegido(*COrdenarLineas, opciones_.OrdenarLineas, 30);
    o.IncluirContenedores = Elegido(*CIncluirContenedores, opciones_.IncluirContenedores, 2);
    o.ProteccionDatos = Elegido(*CProteccionDatos, opciones_.ProteccionDatos, 2);
    return o;
}

// Accepting only closes the dialog; the values are read afterwards by Edita through Valores and
// Opciones.
void THPROPIEDADESCONFIGURACION::BOkClick() { accept(); }

void THPROPIEDADESCONFIGURACION::BCancelarClick() { reject(); }

// Edita changes `pagina` and `opciones` only when `muestra` returns true. On false both are left
// untouched. The hook decides how the dialog is shown, so tests can answer without showing a modal
// window.
bool THPROPIEDADESCONFIGURACION::Edita(QWidget* padre, ValoresPagina& pagina, OpcionesDiseno& opciones,
                                       const std::function<bool(THPROPIEDADESCONFIGURACION&)>& muestra) {
    // The dialog lives on the stack and is destroyed when Edita returns, after its values have
    // been copied out.
    THPROPIEDADESCONFIGURACION d(padre);
    d.Presenta(pagina, opciones);
    if (!muestra(d)) return false;
    pagina = d.Valores();
    opciones = d.Opciones();
    return true;
}
