/*
 * Thin wrappers over the montaje helpers that fix the purchase listings' sizes: fields are 120
 * wide and lists 220 wide, and rows are passed a fixed true option. The range-row builders
 * Numeros, Proveedores and Fechas all start from the private Rango and then add a search or a
 * blank-bound hook. Tope and Enciende act on a field that is already built.
 */
#include "ClienteServidor/Facturacion/purchases/CamposListadosCompras.h"

#include "ClienteServidor/Facturacion/negocio/compras/ListadosTabularesCompras.h"
#include "IBObjetos/ui/MontajeFormulario.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace CamposListadosCompras {

TIBEditGet* Campo(QWidget* Padre, const char* Nombre, TTipoPicture Picture, TTipoPeticion Peticion,
                  const QString& Mascara) {
    return montaje::Campo(Padre, Nombre, Picture,
                          montaje::OpcionesCampo().Peticion(Peticion).Ancho(120).Mascara(Mascara));
}

TIBXComboGet* Lista(QWidget* Padre, const char* Nombre, const QStringList& Entradas) {
    return montaje::Lista(Padre, Nombre, Entradas, 220);
}

void Fila(QGridLayout* g, int n, const QString& Titulo, QWidget* Desde, QWidget* Hasta) {
    montaje::Fila(g, n, Titulo, Desde, Hasta, true);
}

// Tope replaces any earlier OnExit of e. A blank text becomes what
// ListadosTabularesCompras::Numero gives for an empty value, with Hasta choosing the end over the
// start. A typed number is left as it is.
void Tope(TIBEditGet* e, bool Hasta) {
    e->OnExit = [e, Hasta](QObject*) {
        if (e->text().trimmed().isEmpty()) e->setText(ListadosTabularesCompras::Numero(QString(), Hasta));
    };
}

void Enciende(TIBEditGet* e, bool Activo) {
    e->setEnabled(Activo);
    QPalette pal = e->palette();
    const QColor fondo = Activo ? QColor(Qt::white) : pal.color(QPalette::Button);
    // The same colour goes into the normal and the disabled Base roles, so a disabled field shows
    // the button colour rather than the style's own disabled background.
    pal.setColor(QPalette::Base, fondo);
    pal.setColor(QPalette::Disabled, QPalette::Base, fondo);
    e->setPalette(pal);
}

namespace {

// Rango is the common base of the three public builders: title, bounds, picture, width 120 and the
// given mask. An empty mask is passed on as an empty QString.
montaje::FilaRango Rango(const QString& Titulo, montaje::Limite Desde, montaje::Limite Hasta, TTipoPicture Picture,
                         const QString& Mascara = QString()) {
    montaje::FilaRango f;
    f.Titulo = Titulo;
    f.Desde = Desde;
    f.Hasta = Hasta;
    f.Picture = Picture;
    f.Opciones = montaje::OpcionesCampo().Ancho(120).Mascara(Mascara);
    return f;
}

}  // namespace

montaje::FilaRango Numeros(const QString& Titulo, montaje::Limite Desde, montaje::Limite Hasta, bool Tope) {
    montaje::FilaRango f = Rango(Titulo, Desde, Hasta, tpSerie);
    // The lambda captures nothing and is used for both bounds. EsHasta tells the Hasta field from
    // the Desde field.
    if (Tope) f.Ajusta = [](TIBEditGet* e, bool EsHasta) { CamposListadosCompras::Tope(e, EsHasta); };
    return f;
}

montaje::FilaRango Proveedores(const QString& Titulo, montaje::Limite Desde, montaje::Limite Hasta,
                               montaje::BuscaRango Busca) {
    montaje::FilaRango f = Rango(Titulo, Desde, Hasta, tpCliProInt, QStringLiteral("###########"));
    f.Busca = std::move(Busca);
    return f;
}

montaje::FilaRango Fechas(const QString& Titulo, montaje::Limite Desde, montaje::Limite Hasta, montaje::BuscaRango Busca,
                          bool ConAnio) {
    // ConAnio picks the six-digit picture and mask that include the year. Otherwise the row takes
    // four digits, day and month only.
    montaje::FilaRango f = ConAnio ? Rango(Titulo, Desde, Hasta, tpFecha6, QStringLiteral("##/##/##"))
                                   : Rango(Titulo, Desde, Hasta, tpFecha4, QStringLiteral("##/##"));
    f.Busca = std::move(Busca);
    return f;
}

}  // namespace CamposListadosCompras
