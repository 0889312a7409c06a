#include "ClienteServidor/Facturacion/negocio/ventas/RecuperacionFacturas.h"

#include <set>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/LecturaVolcados.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAlbaranes.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace RecuperacionFacturas {

namespace {

using volcados::Enlace;
using volcados::Item;
using volcados::Linea;
using volcados::Valor;

// The items of one table as named columns; the file's key columns give way to new keys.
filas::Columnas Columnas(const TIBDataGet& d, const Linea& l, const char* prefijo, const Enlace& e,
                         std::initializer_list<const char*> Omitidas) {
    filas::Columnas c;
    for (const Item& i : l) {
        if (i.prefijo != QLatin1String(prefijo)) continue;
        bool omitida = false;
        for (const char* o : Omitidas) omitida = omitida || i.campo.compare(QLatin1String(o), Qt::CaseInsensitive) == 0;
        if (!omitida) c.emplace_back(i.campo, volcados::ValorColumna(d, i, e));
    }
    return c;
}

void Pon(filas::Columnas& c, const QString& Columna, const fb::Value& Valor) {
    for (auto& [n, v] : c)
        if (n.compare(Columna, Qt::CaseInsensitive) == 0) {
            v = Valor;
            return;
        }
    c.emplace_back(Columna, Valor);
}

QString Negativo(const QString& valor) {
    return fb::Value::formatDouble(-FuncionesTexto::TextoToReal(valor.trimmed()));
}

}  // namespace

TDMProcesos::TResultadoCarga RecuperaUnaFactura(ModulosDatos& Modulos, const TDMProcesos::TDatosAbono& Datos,
                                                QString* Abono) {
    TDMFactu& f = Modulos.DMFactu();
    const QString periodoTrabajo = Modulos.Ap().Periodo;
    DocumentosVentas ventas(Modulos);
    const QString nombre = QStringLiteral("UnaFactura.Txt");
    const QString fichero = TDMProcesos::FicheroVolcado(nombre);
    const bool abono = !Datos.Serie.isEmpty();
    const std::vector<volcados::TablaVolcado> tablas{{"CU", &f.FCuentas},
                                                     {"CV", &f.FCabVentas},
                                                     {"LV", &f.FLinVentas},
                                                     {"AR", &f.FArticulos}};
    TDMProcesos::TResultadoCarga r;
    // The whole file is read first: a line that cannot be read would leave the invoice short.
    std::vector<std::pair<Linea, int>> lineas;
    volcados::RecorreFichero(fichero, tablas, r, [&](const Linea& l, int n) { lineas.emplace_back(l, n); });
    if (r.Omitidas > 0)
        throw fb::Error(nombre +
                        QStringLiteral(": %1 líneas ilegibles, no se ha recuperado nada ...\n").arg(r.Omitidas) +
                        r.Incidencias.join('\n'));
    if (lineas.empty()) throw fb::Error(nombre + QStringLiteral(" no tiene ninguna factura que recuperar ..."));

    // Each header and line in tr; the credit note's number, when it is one, is returned.
    const auto Escribe = [&](fb::Transaction& tr) {
        QString facturaAbono;
        QString anterior;
        bool primera = true;
        double cabecera = 0;
        for (const auto& [l, n] : lineas) {
            const QString articulo = Valor(l, "LV", QStringLiteral("Articulo")).trimmed();
            try {
                const QString clave =
                    (Valor(l, "CV", QStringLiteral("Factura")) + Valor(l, "CV", QStringLiteral("Albaran"))).left(12);
                if (primera || clave != anterior) {
                    primera = false;
                    anterior = clave;
                    const QString cuenta = Valor(l, "CU", QStringLiteral("CodigoCuentas"));
                    Enlace cuentas;
                    cuentas.enteros =
                        QStringList{QStringLiteral("DiaFijoA"), QStringLiteral("DiaFijoB"), QStringLiteral("DiaFijoC")};
                    volcados::GrabaMaestro(f.FCuentas, l, "CU", QStringLiteral("CodigoCuentas"),
                                           volcados::ExisteCuenta(cuenta, &tr), true, cuentas, &tr);
                    filas::Columnas cab = Columnas(f.FCabVentas, l, "CV", {}, {"Documento"});
                    if (abono) {
                        const QString diaMes = QString(Datos.Fecha).remove(QLatin1Char('/'));
                        Pon(cab, QStringLiteral("FechaDocumento"), fb::Value(diaMes));
                        // "dd/mm/yy", read the system's way: the column is a timestamp.
                        const QString fechaFra =
                            FuncionesFechas::PonBarrasFecha(diaMes + periodoTrabajo.right(2)).left(8);
                        Pon(cab, QStringLiteral("FechaFra"), fb::Value(fb::Value::parseDateTime(fechaFra)));
                        // One credit note for the whole invoice, even when it gathers several delivery notes.
                        if (facturaAbono.isEmpty())
                            facturaAbono = ventas.TomaSiguiente(tr, NumeracionSeries::Factura, Datos.Serie.left(1),
                                                                periodoTrabajo);
                        Pon(cab, QStringLiteral("Factura"), fb::Value(facturaAbono));
                    }
                    cabecera = ventas.InsertaCabecera(tr, std::move(cab));
                }
                const QString codigo = Valor(l, "AR", QStringLiteral("CodigoArticulos"));
                volcados::GrabaMaestro(f.FArticulos, l, "AR", QStringLiteral("CodigoArticulos"),
                                       volcados::ExisteArticulo(codigo, &tr), true, {}, &tr);
                Linea linea = l;
                for (Item& i : linea) {
                    if (i.prefijo != QLatin1String("LV")) continue;
                    if (i.campo.compare(QLatin1String("TipoIva"), Qt::CaseInsensitive) == 0 &&
                        i.valor.trimmed().isEmpty())
                        i.valor = QStringLiteral("0");
                    if (abono && (i.campo.compare(QLatin1String("Unidades"), Qt::CaseInsensitive) == 0 ||
                                  i.campo.compare(QLatin1String("TotalUnidades"), Qt::CaseInsensitive) == 0 ||
                                  i.campo.compare(QLatin1String("Importe"), Qt::CaseInsensitive) == 0))
                        i.valor = Negativo(i.valor);
                }
                Enlace recorta;
                recorta.recorta = true;
                filas::Columnas lin = Columnas(f.FLinVentas, linea, "LV", recorta, {"Primario", "Documento"});
                lin.emplace_back(QStringLiteral("Documento"), fb::Value(cabecera));
                ventas.InsertaLinea(tr, std::move(lin));
            } catch (const fb::Error& e) {
                // Another workstation's lock goes up as it came, so that the whole write runs again.
                if (fb::classifyWriteFailure(e) != fb::WriteFailure::Other) throw;
                // The transaction's end undoes every row of the invoice: none of it is kept.
                throw fb::Error(QStringLiteral("Línea %1 de %2 no grabada (%3): %4\nNo se ha recuperado nada ...")
                                    .arg(n)
                                    .arg(nombre, articulo, e.message()));
            }
        }
        return facturaAbono;
    };

    if (abono) {
        // The credit note's number is an invoice number of the series: taken as the invoicing runs
        // take theirs, under the series' lock in the writing transaction, so that two workstations
        // making credit notes of one series at once get consecutive numbers, and the whole write
        // runs again after meeting the other's lock.
        QString facturaAbono;
        FacturacionAlbaranes::EnCerrojoSerie(f.DataFactu, periodoTrabajo, Datos.Serie.left(1),
                                             [&](fb::Transaction& tr) { facturaAbono = Escribe(tr); });
        if (Abono) *Abono = facturaAbono;
        return r;
    }

    fb::TransactionGuard guarda(f.DataFactu);
    fb::Transaction& tr = guarda.transaction();
    // A plain copy keeps its numbers: each is registered as the invoices of the period are, so
    // that neither a header of the period nor another workstation's save has it twice.
    std::set<std::pair<QString, QString>> facturas;
    for (const auto& [l, n] : lineas) {
        const QString factura = Valor(l, "CV", QStringLiteral("Factura")).trimmed();
        QString periodo = Valor(l, "CV", QStringLiteral("Periodo")).trimmed();
        if (periodo.isEmpty()) periodo = periodoTrabajo;
        if (!factura.isEmpty()) facturas.emplace(factura, periodo);
    }
    for (const auto& [factura, periodo] : facturas)
        if (!NumeracionSeries::RegistraNumero(f.DataFactu, tr,
                                              NumeracionSeries::DeCabVentas(periodo, NumeracionSeries::Factura),
                                              factura))
            throw fb::Error(QStringLiteral("La Factura ") + factura + QStringLiteral(" ya existe en el Periodo ") +
                            periodo + QStringLiteral(", no se ha recuperado nada ..."));

    Escribe(tr);
    guarda.commit();
    return r;
}

}  // namespace RecuperacionFacturas
