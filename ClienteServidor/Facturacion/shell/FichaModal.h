// The registered form of a class made, prepared and run modally, as the hubs open their cards.
#pragma once

#include <QString>
#include <functional>

class QDialog;
class QLoggingCategory;
class QWidget;

namespace fichamodal {

// Makes the form of clase with its parent, lets prepara set it up, runs it through ejecuta and
// destroys it unless it freed itself on closing. What ejecuta gave, or -1 when the form is absent
// (the registry has told the user) or is not a dialog (told, and logged in categoria).
int Ejecuta(const QString& clase, QWidget* padre, const std::function<void(QDialog&)>& prepara,
            const std::function<int(QDialog&)>& ejecuta, const QLoggingCategory& (*categoria)());

}  // namespace fichamodal
