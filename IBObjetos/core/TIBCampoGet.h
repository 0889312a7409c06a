// A declared field of a table (name, label, picture, length, key flag, kind) and the collection
// that holds a table's declaration. The data modules declare every table this way; the dataset
// builds its statements and the table itself from it, and controls and listings read the picture.
//
// Properties whose setting has an effect of its own (the label, the picture) have a getter and a
// Set... method; the rest are plain members.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "IBObjetos/core/TipoPicture.h"
#include "IBObjetos/db/Column.h"
#include "IBObjetos/db/DataSet.h"

class TIBCampoGet {
public:
    QString NombreCampo;
    quint16 Longitud = 10;
    QString Explicacion;
    fb::FieldKind CampoKind = fb::FieldKind::Data;
    bool ClavePrimaria = false;
    QString Expresion;
    // Not published: set by the picture (or by PonFormatoCampo for the mask).
    QString Mascara;
    fb::FieldType TipoCampo = fb::FieldType::String;

    const QString& Etiqueta() const { return etiqueta_; }
    // Stores the label; a field without a name takes the label, its accented vowels made plain.
    void SetEtiqueta(const QString& etiqueta);

    TTipoPicture TipoPicture() const { return picture_; }
    // Stores the picture and applies its mask, length and field type.
    void SetTipoPicture(TTipoPicture picture);

    // The name, or the class name when the field has none.
    QString DisplayName() const;
    // Copies the name only, as the collection's assignment does.
    void Assign(const TIBCampoGet& otro) { NombreCampo = otro.NombreCampo; }

private:
    QString etiqueta_;
    TTipoPicture picture_ = tpSinPicture;
};

class TIBCamposGet {
public:
    TIBCamposGet() = default;
    TIBCamposGet(const TIBCamposGet&) = delete;
    TIBCamposGet& operator=(const TIBCamposGet&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    TIBCampoGet& operator[](int i) { return *items_.at(static_cast<size_t>(i)); }
    const TIBCampoGet& operator[](int i) const { return *items_.at(static_cast<size_t>(i)); }
    TIBCampoGet& Add();  // references stay valid while the item lives
    void Delete(int i);
    void Clear() { items_.clear(); }

    // A declaration in one call, its properties applied in the order a form stores them (so a
    // picture's forced length replaces the one given).
    TIBCampoGet& Declara(const QString& nombre, TTipoPicture picture, quint16 longitud = 10,
                         const QString& etiqueta = QString(), bool clavePrimaria = false,
                         fb::FieldKind kind = fb::FieldKind::Data);

    // Item by item, each new item taking only the other's name.
    void Assign(const TIBCamposGet& otro);

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<TIBCampoGet>> items_;
};

// What DatosCampo tells of one declared field.
struct TDatosCampo {
    quint8 TipoPicture = tpSinPicture;
    quint16 Longitud = 0;
    QString Etiqueta;
    QString NombreCampo;  // empty: no field found
    quint8 Alfanumerico = 0;
};
