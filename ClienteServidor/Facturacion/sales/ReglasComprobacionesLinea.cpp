// Checks of single columns of a sales line that look something up: the vehicle plate, the operator
// and the counter-account the line is saved with.
#include <exception>

#include "ClienteServidor/Facturacion/negocio/ventas/ComprobacionesVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasLineasVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace ventas {

bool ReglasLineasVentas::ValidaVehiculoLinea(TLineaVentas& l, const QString& matricula) {
    const QString m = matricula.trimmed();
    if (m.isEmpty()) return false;
    QString hallada;
    try {
        hallada = ComprobacionesVentas(factu_.DataFactu).Matricula(m);
    } catch (const std::exception& e) {
        // A plate that could not be checked is not taken for one that does not exist.
        qCWarning(lcVentas) << "Matrícula" << m << "sin comprobar:" << e.what();
        throw;
    }
    if (hallada.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Matrícula No Valida ..."));
        return false;
    }
    l.Vehiculo = hallada;
    return true;
}

bool ReglasLineasVentas::ValidaOperario(TLineaVentas& l, qint32 operario) {
    bool valido = false;
    if (operario > 0 && operario <= 999999) {
        const QString cuenta = QStringLiteral("465") + QStringLiteral("%1").arg(operario, 6, 10, QLatin1Char('0'));
        try {
            const QString hallada = ComprobacionesVentas(factu_.DataFactu).Cuenta(cuenta);
            valido = hallada.mid(3, 6).toInt() == operario;
        } catch (const std::exception& e) {
            qCWarning(lcVentas) << "Operario" << operario << "sin comprobar:" << e.what();
            throw;
        }
    }
    if (!valido) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Operario No Valido .."));
        return false;
    }
    l.Operario = operario;
    return true;
}

QString ReglasLineasVentas::ContrapartidaLinea(const TLineaVentas& l, const TCabeceraLinea& cabecera) {
    QString cuenta = l.Contrapartida.trimmed();
    if (cuenta.isEmpty()) {
        try {
            cuenta = ComprobacionesVentas(factu_.DataFactu).CuentaVentasArticulo(l.Articulo);
        } catch (const std::exception& e) {
            // Never the default account in place of the article's own.
            qCWarning(lcVentas) << "Cuenta de ventas del artículo" << l.Articulo << "sin leer:" << e.what();
            throw;
        }
    }
    if (cuenta.isEmpty()) cuenta = factu_.SacaItemConfiguracion(QStringLiteral("VentasDefecto")).trimmed();
    if (!cabecera.CtaVentasUsuario.isEmpty()) cuenta = cabecera.CtaVentasUsuario;
    return cuenta;
}

}  // namespace ventas
