// The about box: caption "About telvo2w", the application icon, the line
// "telvo2w beta" and OK.
#pragma once

#include <QDialog>

namespace telvo {

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace telvo
