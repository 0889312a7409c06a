// What the dataset tells of its declared fields, and the formats it gives the dataset's fields.
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"

// Searches names first, then labels, both ignoring case; the first match in declaration order
// wins. An empty NombreCampo on return means nothing matched, and then the other members keep the
// values the caller passed in.
void TIBDataGet::DatosCampo(const QString& nombre, TDatosCampo& datos) const {
    datos.NombreCampo.clear();
    // With nothing declared it returns before Alfanumerico is set, so that too stays as passed.
    if (IBCamposGet.Count() == 0) return;
    const QString buscado = nombre.toUpper();
    const TIBCampoGet* hallado = nullptr;
    for (const auto& c : IBCamposGet)
        if (c->NombreCampo.toUpper() == buscado) {
            hallado = c.get();
            break;
        }
    if (!hallado)
        for (const auto& c : IBCamposGet)
            if (c->Etiqueta().toUpper() == buscado) {
                hallado = c.get();
                break;
            }
    if (hallado) {
        datos.TipoPicture = hallado->TipoPicture();
        datos.Longitud = hallado->Longitud;
        datos.Etiqueta = hallado->Etiqueta();
        datos.NombreCampo = hallado->NombreCampo;
    }
    // Alfanumerico follows the picture, found or passed in: 1 for text, codes and dates, 0 for
    // numbers, so tpDecimal2 gives 0 and tpFecha8 gives 1.
    switch (datos.TipoPicture) {
        case tpSinPicture: case tpSerie: case tpCtaDetalle: case tpCtaMayor: case tpCliPro:
        case tpFecha4: case tpFecha6: case tpFecha8: case tpDate:
            datos.Alfanumerico = 1;
            break;
        case tpEuros: case tpEntero: case tpDecimal: case tpDecimal1: case tpDecimal2:
        case tpDecimal3: case tpDecimal4: case tpDecimal5: case tpDecimal6: case tpSiempreUnico:
        case tpAutoIncremental:
            datos.Alfanumerico = 0;
            break;
        // The rest, by what their columns hold: numbers go as numbers, anything else as text.
        case tpSmallInt: case tpNumerico: case tpCliProInt: case tpEurosTalones:
            datos.Alfanumerico = 0;
            break;
        default:
            datos.Alfanumerico = 1;
            break;
    }
}

// Position in the declaration by name alone, ignoring case; labels are not searched and -1 means
// no match.
int TIBDataGet::IndiceCampo(const QString& nombre) const {
    const QString buscado = nombre.toUpper();
    for (int i = 0; i < IBCamposGet.Count(); ++i)
        if (IBCamposGet[i].NombreCampo.toUpper() == buscado) return i;
    return -1;
}

// Every declared field with that name takes the mask. The dataset's column, when found and of an
// integer or float type, takes it for display and, without its commas, for editing.
void TIBDataGet::PonFormatoCampo(const QString& formato, const QString& campo) {
    bool hallado = false;
    const QString buscado = campo.toUpper();
    for (int i = 0; i < IBCamposGet.Count(); ++i) {
        TIBCampoGet& c = IBCamposGet[i];
        if (c.NombreCampo.toUpper() != buscado) continue;
        hallado = true;
        c.Mascara = formato;
        if (fb::Field* f = findField(c.NombreCampo)) {
            switch (f->type()) {
                case fb::FieldType::Float: case fb::FieldType::SmallInt: case fb::FieldType::Integer:
                case fb::FieldType::BigInt:
                    f->displayFormat = formato;
                    f->editFormat = QString(formato).remove(QLatin1Char(','));
                    break;
                default:
                    break;
            }
        }
        // Digits after the first point pick the picture: for "#,##0.00" the point is at 5 of 8
        // characters, giving 2 decimals and picture tpDecimal1 + 1. No point, or more than six
        // decimals, leaves the picture as it was.
        const qsizetype punto = formato.indexOf(QLatin1Char('.'));
        if (punto >= 0) {
            const qsizetype decimales = formato.size() - punto - 1;
            if (decimales >= 1 && decimales <= 6)
                c.SetTipoPicture(static_cast<TTipoPicture>(tpDecimal1 + decimales - 1));
        }
    }
    if (!hallado)
        core::mensaje(core::TipoMensaje::Error,
                      QStringLiteral("Error en Campo ") + objectName() + QLatin1Char(' ') + campo);
}

// The text is reversed and given slashes only while browsing; in edit or insert the stored text
// goes back unchanged.
QString TIBDataGet::FechaCampo(const QString& campo) {
    const QString texto = fieldByName(campo).asString();
    if (texto.isEmpty()) return QString();
    if (state() == fb::DataSetState::Browse)
        return FuncionesFechas::PonBarrasFecha(FuncionesFechas::InvierteFecha(texto));
    return texto;
}

TTipoPicture TIBDataGet::PictureDeTipo(fb::FieldType tipo) {
    switch (tipo) {
        case fb::FieldType::SmallInt:
        case fb::FieldType::Integer:
        case fb::FieldType::BigInt: return tpEntero;
        case fb::FieldType::Float: return tpEuros;
        case fb::FieldType::DateTime:
        case fb::FieldType::Date: return tpDate;
        // Not among the platform's own cases; the nearest picture of each.
        case fb::FieldType::Memo: return tpMemo;
        case fb::FieldType::Blob: return tpBlob;
        case fb::FieldType::Boolean: return tpLogico;
        default: return tpSinPicture;
    }
}

void TIBDataGet::CargaCampos() {
    open();
    IBCamposGet.Clear();
    for (int i = 0; i < fieldCount(); ++i) {
        fb::Field& f = field(i);
        TIBCampoGet& c = IBCamposGet.Add();
        c.NombreCampo = f.name();
        // The name is set first, so the label no longer fills it in.
        c.SetEtiqueta(f.displayLabel.isEmpty() ? f.name() : f.displayLabel);
        if (f.kind() != fb::FieldKind::Data) c.CampoKind = f.kind();
        c.SetTipoPicture(PictureDeTipo(f.type()));
        // Set after the picture, so a text column's own size replaces the picture's length.
        if (f.type() == fb::FieldType::String) c.Longitud = static_cast<quint16>(f.size());
    }
    close();
}
