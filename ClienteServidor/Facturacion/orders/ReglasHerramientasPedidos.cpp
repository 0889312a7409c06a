#include "ClienteServidor/Facturacion/orders/ReglasHerramientasPedidos.h"

#include "IBObjetos/core/FuncionesTexto.h"

namespace pedidos {

namespace {

// QStringList::value returns an empty string past the end, so a short list gives empty texts
// instead of an out-of-range access.
double Numero(const QStringList& l, int i) { return FuncionesTexto::TextoToReal(l.value(i).trimmed()); }

}  // namespace

TCamposCabecera CamposReferentes(const QStringList& Lineas) {
    TCamposCabecera c;
    for (int i = 0; i < 4; ++i) c.emplace_back(QStringLiteral("OBS%1").arg(i + 1), fb::Value(Lineas.value(i).left(100)));
    return c;
}

TCamposCabecera CamposExportacion(const QStringList& Lineas, double Cambio) {
    TCamposCabecera c;
    const auto texto = [&](const char* campo, int i) { c.emplace_back(QLatin1String(campo), fb::Value(Lineas.value(i))); };
    texto("CONDICIONESVENTA", 9);
    texto("FORMAENVIO", 10);
    texto("CONDICIONESENTREGA", 11);
    texto("PUERTOSALIDA", 12);
    texto("PUERTODESTINO", 13);
    c.emplace_back(QStringLiteral("PESOBRUTO"), fb::Value(Numero(Lineas, 16)));
    c.emplace_back(QStringLiteral("SUMAPESO"), fb::Value(Numero(Lineas, 17)));
    const char* const euros[] = {"IMPORTEEMBALAJE", "IMPORTEFLETE", "IMPORTESEGURO", "IMPORTEINSPECCION"};
    const char* const divisas[] = {"EMBALAJEDIVISA", "FLETEDIVISA", "SEGURODIVISA", "INSPECCIONDIVISA"};
    for (int i = 0; i < 4; ++i) {
        const double importe = Numero(Lineas, 18 + i);
        // Rates 0 and 1 both mean no conversion, which also keeps a division by 0 out of the other
        // branch. Example: 110 at rate 1.1 stores 110 as the currency amount and 100.00 as the
        // home one.
        if (Cambio == 1 || Cambio == 0) {
            c.emplace_back(QLatin1String(euros[i]), fb::Value(importe));
        } else {
            c.emplace_back(QLatin1String(divisas[i]), fb::Value(importe));
            c.emplace_back(QLatin1String(euros[i]), fb::Value(FuncionesTexto::Redondea(importe / Cambio, 2)));
        }
    }
    texto("EMPRESATTE", 22);
    c.emplace_back(QStringLiteral("SUMABULTOS"), fb::Value(static_cast<qint64>(FuncionesTexto::TextoToEntero(Lineas.value(23).trimmed()))));
    texto("DIMENSIONES", 24);
    texto("MATRICULA", 25);
    return c;
}

}  // namespace pedidos
