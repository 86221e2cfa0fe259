#pragma once
// Makes a widget accept files dropped on it and reports their paths.
#include <QObject>
#include <filesystem>
#include <vector>

class QWidget;

namespace tvr {

class FileDropTarget : public QObject {
    Q_OBJECT

  public:
    // Watches `target`, which must outlive this object or be its parent.
    explicit FileDropTarget(QWidget* target, QObject* parent = nullptr);

  signals:
    void filesDropped(const std::vector<std::filesystem::path>& files);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tvr
