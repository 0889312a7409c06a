/*
 * Builds the list of unit names a purchase line's factor column offers: seven fixed names, then
 * the extra names the company item lists.
 */
#include "ClienteServidor/Facturacion/negocio/compras/FactoresCompras.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

namespace FactoresCompras {

QStringList Factores(const QString& FactoresCC) {
    QStringList l{QStringLiteral("Mts."), QStringLiteral("Pzs."),  QStringLiteral("Unid."), QStringLiteral("Kgs."),
                  QStringLiteral("ML."),  QStringLiteral("Cajas"), QStringLiteral("Palets")};
    // For example "Rollos, Bultos" gives the seven fixed names followed by Rollos and Bultos,
    // while "Rollos" or an empty item gives the seven alone; empty pieces and repeats of a fixed
    // name are kept as they come.
    const QStringList piezas = FactoresCC.split(QLatin1Char(','));
    // A single name is no list: it adds nothing.
    if (piezas.size() > 1)
        for (const QString& p : piezas) l << p.trimmed();
    return l;
}

QStringList DeLaEmpresa(ModulosDatos& m) {
    return Factores(m.DMFactu().SacaItemConfiguracion(QStringLiteral("FactoresCC")));
}

}  // namespace FactoresCompras
