// The copied lines: one list for the life of the program, shared by every grid that copies and
// pastes rows. An entry is one row, its column values in field order joined by "|"; a "|" or "\"
// inside a value is escaped with "\", so that a paste gives back exactly the values copied.
#pragma once

#include <QString>
#include <QStringList>

class LineasCopiadas {
public:
    static LineasCopiadas& instancia();

    void Vacia() { entradas_.clear(); }
    void Anade(const QStringList& valores) { entradas_ << Une(valores); }
    bool EstaVacia() const { return entradas_.isEmpty(); }
    const QStringList& Entradas() const { return entradas_; }

    // One entry from the values, and back.
    static QString Une(const QStringList& valores);
    static QStringList Separa(const QString& entrada);

private:
    LineasCopiadas() = default;
    QStringList entradas_;
};
