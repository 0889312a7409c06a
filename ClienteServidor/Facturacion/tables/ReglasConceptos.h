// The rules of the journal-concept card without its window: the next code (the highest named code
// plus one), a code already taken, the checks of the save and the norm-43 classes kept as a string
// of twenty flags.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class TDMConta;
class TIBDataGet;

class ReglasConceptos {
public:
    // The classes of the check list "Códigos Bancarios", item k stored in character k+1.
    static const QStringList& CodigosBancarios();
    // The flags of a stored string: character k+1 "1" ticks item k (a short string ticks none more).
    static QVector<bool> LeeBanderas(const QString& denBancario);
    // The twenty characters stored for the ticks.
    static QString Banderas(const QVector<bool>& marcas);

    // The first check of the save that fails.
    enum class Fallo { Ninguno, Codigo, Nombre, Existe };
    static QString TextoFallo(Fallo fallo);

    explicit ReglasConceptos(TDMConta& conta);

    // The highest code among the named concepts; 0 when there is none or the query fails (logged).
    qint32 SiguienteConcepto();
    // A concept of that code has a name.
    bool Existe(qint32 codigo);
    // Leaving the code field of a new concept: a taken code is told ("Concepto ya Existe ...")
    // and gives nothing; an empty code gives the next one; any other is kept.
    std::optional<QString> SalidaCodigo(const QString& texto);
    // The checks of the save: the code, the name, and for a new concept a code not taken.
    Fallo Valida(const QString& codigo, const QString& nombre, bool alta);

private:
    TDMConta& conta_;
};
