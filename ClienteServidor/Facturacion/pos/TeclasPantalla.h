// The keys of the touch windows' own keypads: each a button named "Tecla" and its text, out of the
// focus chain, that hands its text to the window; and what a key does to the text being typed.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QGridLayout;
class QObject;
class QWidget;

namespace TeclasPantalla {

inline const QString kBorra = QStringLiteral("<-");

// kBorra takes the last character off; any other key is appended.
QString Aplica(const QString& Texto, const QString& Tecla);

// The keys laid into Rejilla row by row from its top left corner, at least Alto high; a pressed
// key calls Pulsada with its text, in Receptor's lifetime.
void PonFilas(QGridLayout* Rejilla, QWidget* Padre, const std::vector<QStringList>& Filas, int Alto,
              QObject* Receptor, const std::function<void(const QString&)>& Pulsada);

}  // namespace TeclasPantalla
