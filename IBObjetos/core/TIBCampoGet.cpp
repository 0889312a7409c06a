/*
 * Holds field declarations and how a picture type sets a field's mask, length and type. kEfectos
 * has one row per picture, kept in step with the enum by a static_assert; SetTipoPicture applies a
 * row, and SetEtiqueta can give the field a name. TIBCamposGet owns its fields through unique_ptr,
 * so references returned by Add and Declara stay valid as fields are added. Declara sets the name,
 * length and label before the picture, so a picture's fixed length wins over the one passed.
 */
#include "IBObjetos/core/TIBCampoGet.h"

#include <iterator>

namespace {

struct EfectoPicture {
    bool cambiaMascara;
    const char* mascara;
    // The boolean flags say whether mask and type are changed; a row with false keeps the field's
    // current value, whatever the row holds.
    int longitud;  // -1: unchanged
    bool cambiaTipo;
    fb::FieldType tipo;
};

// Mask, length and field type each picture forces (index = picture).
constexpr EfectoPicture kEfectos[] = {
    {false, "", -1, false, fb::FieldType::String},                     // tpSinPicture
    {true, "", 6, true, fb::FieldType::String},                        // tpSerie
    {true, "CCCCCCCCC", 9, true, fb::FieldType::String},               // tpCtaDetalle
    {true, "CCCCC", 5, true, fb::FieldType::String},                   // tpCtaMayor
    {true, "#####", 5, true, fb::FieldType::String},                   // tpCliPro
    {true, "##/##", 4, true, fb::FieldType::String},                   // tpFecha4
    {true, "##/##/##", 6, true, fb::FieldType::String},                // tpFecha6
    {true, "##/##/####", 8, true, fb::FieldType::String},              // tpFecha8
    {true, "#,###,##0.00", 12, true, fb::FieldType::Float},            // tpEuros
    {true, "###,###,###", 9, true, fb::FieldType::Integer},            // tpEntero
    {true, "###,###,###", 11, true, fb::FieldType::Float},             // tpDecimal
    {true, "##,###,##0.0", 12, true, fb::FieldType::Float},            // tpDecimal1
    {true, "##,###,##0.00", 13, true, fb::FieldType::Float},           // tpDecimal2
    {true, "##,###,##0.000", 14, true, fb::FieldType::Float},          // tpDecimal3
    {true, "##,###,##0.0000", 15, true, fb::FieldType::Float},         // tpDecimal4
    {true, "##,###,##0.00000", 16, true, fb::FieldType::Float},        // tpDecimal5
    {true, "##,###,##0.000000", 17, true, fb::FieldType::Float},       // tpDecimal6
    {false, "", -1, false, fb::FieldType::String},                     // tpSiempreUnico
    {false, "", -1, false, fb::FieldType::String},                     // tpAutoIncremental
    {true, "", 0, true, fb::FieldType::Boolean},                       // tpLogico
    {true, "", -1, true, fb::FieldType::Memo},                         // tpMemo
    {false, "", -1, false, fb::FieldType::String},                     // tpTimeStamp
    {false, "", -1, false, fb::FieldType::String},                     // tpSmallInt
    {true, "", -1, true, fb::FieldType::Date},                         // tpDate
    {false, "", -1, false, fb::FieldType::String},                     // tpNumerico
    {false, "", -1, false, fb::FieldType::String},                     // tpCliProInt
    {false, "", -1, false, fb::FieldType::String},                     // tpBlob
    {false, "", -1, false, fb::FieldType::String},                     // tpBarra
    {false, "", -1, false, fb::FieldType::String},                     // tpEurosTalones
};
// Fails to compile if a picture is added to or removed from the enum without its row here.
static_assert(std::size(kEfectos) == tpEurosTalones + 1);

}  // namespace

void TIBCampoGet::SetEtiqueta(const QString& etiqueta) {
    // An unchanged label returns early, so a name that was set by hand is never overwritten from
    // the same label.
    if (etiqueta == etiqueta_) return;
    etiqueta_ = etiqueta;
    if (NombreCampo.trimmed().isEmpty()) {
        QString nombre = etiqueta;
        // Only the lowercase accented vowels are replaced: "Código" gives "Codigo", while capitals
        // with accents and ñ are kept.
        nombre.replace(QChar(0xE1), 'a').replace(QChar(0xE9), 'e').replace(QChar(0xED), 'i')
            .replace(QChar(0xF3), 'o').replace(QChar(0xFA), 'u');
        NombreCampo = nombre;
    }
}

void TIBCampoGet::SetTipoPicture(TTipoPicture picture) {
    picture_ = picture;
    // A picture beyond the table is stored with no effect on mask, length or type.
    if (picture > tpEurosTalones) return;
    const EfectoPicture& e = kEfectos[picture];
    if (e.cambiaMascara) Mascara = QString::fromLatin1(e.mascara);
    // Example: tpFecha6 gives mask "##/##/##", length 6 and a String field; tpMemo turns the field
    // into a Memo and leaves its length as it was.
    if (e.longitud >= 0) Longitud = static_cast<quint16>(e.longitud);
    if (e.cambiaTipo) TipoCampo = e.tipo;
}

QString TIBCampoGet::DisplayName() const {
    return NombreCampo.isEmpty() ? QStringLiteral("TIBCampoGet") : NombreCampo;
}

TIBCampoGet& TIBCamposGet::Add() {
    // Each field is allocated on its own, so references to earlier fields survive when the vector
    // grows.
    items_.push_back(std::make_unique<TIBCampoGet>());
    return *items_.back();
}

void TIBCamposGet::Delete(int i) { items_.erase(items_.begin() + i); }

TIBCampoGet& TIBCamposGet::Declara(const QString& nombre, TTipoPicture picture, quint16 longitud,
                                   const QString& etiqueta, bool clavePrimaria, fb::FieldKind kind) {
    TIBCampoGet& c = Add();
    c.NombreCampo = nombre;
    c.Longitud = longitud;
    c.SetEtiqueta(etiqueta);
    // Applied after Longitud, so tpEntero forces 9 whatever length was passed, while tpTimeStamp,
    // with -1, keeps the 10 given for UpStamp.
    c.SetTipoPicture(picture);
    c.CampoKind = kind;
    c.ClavePrimaria = clavePrimaria;
    return c;
}

void TIBCamposGet::Assign(const TIBCamposGet& otro) {
    // Without this check, clear would destroy the fields it is about to copy.
    if (&otro == this) return;
    items_.clear();
    // Each field is copied into a new item, so the two collections share no fields.
    for (const auto& c : otro.items_) Add().Assign(*c);
}
