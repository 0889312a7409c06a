// A declared index of a table and the collection of a table's indices; the dataset creates the
// ones the database lacks.
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

enum TTipoIndice : quint8 { tiAscendente = 0, tiDescendente = 1 };

class TIBIndiceGet {
public:
    QString NombreIndice;
    QString CamposIndice;  // the column list as it goes into the statement: "Periodo,Asiento"
    bool ClaveUnica = false;  // carried; the builders do not use it
    TTipoIndice TipoIndice = tiAscendente;

    QString DisplayName() const;
    void Assign(const TIBIndiceGet& otro) { NombreIndice = otro.NombreIndice; }
};

class TIBIndicesGet {
public:
    TIBIndicesGet() = default;
    TIBIndicesGet(const TIBIndicesGet&) = delete;
    TIBIndicesGet& operator=(const TIBIndicesGet&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    TIBIndiceGet& operator[](int i) { return *items_.at(static_cast<size_t>(i)); }
    const TIBIndiceGet& operator[](int i) const { return *items_.at(static_cast<size_t>(i)); }
    TIBIndiceGet& Add();
    void Delete(int i);
    void Clear() { items_.clear(); }

    TIBIndiceGet& Declara(const QString& nombre, const QString& campos,
                          TTipoIndice tipo = tiAscendente, bool claveUnica = false);
    void Assign(const TIBIndicesGet& otro);

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<TIBIndiceGet>> items_;
};
