// Display texts of the date and text fields of the master-tables module. Dates stored as short
// text show the date separator while the dataset browses and the stored digits while editing.
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"

#include "IBObjetos/core/TIBFunciones.h"

namespace {

bool Navegando(const fb::Field& campo) {
    return campo.dataSet() && campo.dataSet()->state() == fb::DataSetState::Browse;
}

QString TextoFecha(const fb::Field& campo) {
    return campo.isNull() ? QString() : TIBFunciones::FechaCorta(campo.asDateTime().date());
}

QString SinBarras(QString texto) { return texto.remove(QLatin1Char('/')); }

// Gives the handler to the dataset's field each time it opens (the fields come from the select).
void AlAbrir(TIBDataGet& conjunto, std::vector<std::pair<const char*, QString (*)(const fb::Field&, bool)>> textos) {
    conjunto.afterOpen = [textos = std::move(textos)](fb::DataSet& ds) {
        for (const auto& [nombre, texto] : textos)
            if (fb::Field* campo = ds.findField(QString::fromLatin1(nombre))) campo->onGetText = texto;
    };
}

}  // namespace

QString TDMTablas::FVehiculoFECHAGetText(const fb::Field& campo, bool) {
    const QString texto = TextoFecha(campo);
    return Navegando(campo) ? texto : SinBarras(texto);
}

QString TDMTablas::FTramosDescuentosFECHAGetText(const fb::Field& campo, bool) {
    const QString texto = TextoFecha(campo);
    return Navegando(campo) ? texto : SinBarras(texto);
}

QString TDMTablas::FInformacionFECHAORDENGetText(const fb::Field& campo, bool) {
    const QString texto = campo.asString();
    // An empty date shows empty, not a lone separator.
    if (texto.isEmpty() || !Navegando(campo)) return texto;
    return texto.left(2) + QLatin1Char('/') + texto.mid(2, 2);
}

QString TDMTablas::FSeguimientoFECHAGetText(const fb::Field& campo, bool) {
    const QString texto = campo.asString();
    if (texto.isEmpty() || !Navegando(campo)) return texto;
    return texto.left(2) + QLatin1Char('/') + texto.mid(2, 2);
}

QString TDMTablas::FAsuntoDESCRIPCIONGetText(const fb::Field& campo, bool) {
    const QString texto = campo.asString();
    if (texto.isEmpty()) return QString();
    // Texts written here end their lines with a line feed alone; those of old with CR LF.
    QString primera = TIBFunciones::SeparaCadena(texto, QLatin1Char('\r')).value(0);
    return primera.left(primera.indexOf(QLatin1Char('\n')));
}

void TDMTablas::PonTextosCampos() {
    AlAbrir(FVehiculo, {{"FechaCompra", &FVehiculoFECHACOMPRAGetText},
                        {"FechaUltimaRevision", &FVehiculoFECHAULTIMAREVISIONGetText},
                        {"FechaProximaRevision", &FVehiculoFECHAPROXIMAREVISIONGetText},
                        {"VtoSeguro", &FVehiculoVTOSEGUROGetText},
                        {"VtoTarjeta", &FVehiculoVTOTARJETAGetText}});
    AlAbrir(FTramosDescuentos,
            {{"FechaD", &FTramosDescuentosFECHADGetText}, {"FechaH", &FTramosDescuentosFECHAHGetText}});
    AlAbrir(FInformacion, {{"FechaOrden", &FInformacionFECHAORDENGetText}});
    AlAbrir(FSeguimiento, {{"Fecha", &FSeguimientoFECHAGetText}});
    AlAbrir(FAsunto, {{"Descripcion", &FAsuntoDESCRIPCIONGetText}});
}
