# Headers that most sources of a kind parse, precompiled once per kind and reused (see
# target_precompile_headers ... REUSE_FROM): window sources parse Qt Widgets, test sources gtest,
# and all of them the same standard library headers. Parsing them, not compiling our own code,
# is most of the build time.
set(BENCHKIT_STD_HEADERS <algorithm> <cstdint> <filesystem> <functional> <map> <optional> <sstream> <string> <vector>)
set(BENCHKIT_QT_HEADERS <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFileDialog> <QIcon> <QKeyEvent> <QLabel>
    <QLineEdit> <QMessageBox> <QPushButton> <QRadioButton> <QString> <QStringList> <QTimer> <QWidget>)
