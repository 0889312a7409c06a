// Page "Otros General": background picture, agrarian regime, counter-sale printers, loyalty,
// trade variants and the kitchen and bar computers. The page is read and saved in four groups:
// its first three items with the general ones, "Naviera" with the sales, the counter-sale items
// with the counter sale and the trade switches last.
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"

namespace parametros {

namespace {
const QStringList kNoSi = {QStringLiteral("No"), QStringLiteral("Si")};
const QString kPuntos = QStringLiteral("###,###,###,###.####");
}  // namespace

std::vector<ItemConfiguracion> ItemsOtrosGeneral() {
    FilasPagina f(QStringLiteral("TabOtrosGeneral"), 2);

    f.marco(QStringLiteral(" Varios "), 0);
    f.texto("ImagenFondo", "Imagen Fondo");
    f.texto("CompensacionRegimenAgrario", "Reg. Agricultura", QStringLiteral("#########"));
    f.texto("TipoIvaCompensacionRegimenAgrario", "Tipo Iva");
    f.grupo(3);
    f.lista("NavieraCV", "Naviera", kNoSi);
    f.grupo(5);
    f.lista("ComensalesTPV", "Comensales", kNoSi);
    f.lista("TeleVentaTPV", "TeleVenta", kNoSi);

    // Each printer with its kind on one row. The printers installed are added by the form.
    f.marco(QStringLiteral(" Impresora / Tipo "), 1);
    for (int n = 1; n <= 6; ++n) {
        f.lista(QStringLiteral("Impresora%1TPV").arg(n), QStringLiteral("Impr.TPV %1").arg(n), {QString()});
        f.lista(QStringLiteral("TipoImpresora%1TPV").arg(n), QString(),
                {QString(), QStringLiteral("Grafica,Ancha"), QStringLiteral("Grafica,Ticket"),
                 QStringLiteral("Matricial,Ticket"), QStringLiteral("Grafica,Media")});
    }
    f.texto("FuenteImpresora1", "Fuente Impre. 1");
    f.texto("FuenteImpresora2", "Fuente Impre. 2");
    f.texto("FuenteImpresora3", "Fuente Impre. 3");
    f.lista("BasculaTPV", "Báscula", kNoSi);

    f.marco(QStringLiteral(" Fidelización"), 2);
    f.lista("Fideliza", "Fideliza", kNoSi);
    f.texto("EurosPuntos", "Euros X Punto", kPuntos);
    f.texto("PuntosEuros", "Puntos X Euro", kPuntos);
    f.texto("MinimosPuntos", "Minimos Puntos", kPuntos);

    f.grupo(9).marco(QStringLiteral(" Opciones "), 2);
    f.lista("Peluqueria", "Peluqueria", kNoSi);
    f.lista("FacturaElectronica", "Fra Electr.", kNoSi);
    f.lista("Cunicultor", "Cunicultores", kNoSi);
    f.lista("Sincronizar", "Sincronizar", kNoSi);
    f.texto("Rendimiento", "Rendimiento", QStringLiteral("###,###,###.##"));
    f.lista("PeriodicosB", "PeriodicosB", kNoSi);
    f.lista("RecuperaPedido", "Rec. Pedidos", kNoSi);
    f.lista("BuscaComplejo", "Bus.Complej.", kNoSi);
    f.texto("FamiliaCombinados", "Fam. Combinados");

    f.marco(QStringLiteral(" Cocina / Barra "), 0);
    f.texto("OrdenadorCocina", "Ord. Cocina");
    f.texto("OrdenadorBarra", "Ord. Barra");
    f.texto("HoraNocturna", "Hora Nocturna");
    return f.filas;
}

}  // namespace parametros
