#pragma once
// A monster that splits: when a hit brings its HP to or below the threshold
// of its next step, it is replaced by several smaller copies of its child
// unit standing evenly around it, which share its remaining and its maximum
// HP; a child splits again from the step it inherited. A step with fewer
// than 2 children stops all further splitting. Splits happen only while the
// battle runs (its first act up to the end of the night).

#include <string>
#include <vector>

#include "Engine/Templates/Templates.h"
#include "Engine/GameObject.h"

class DonViChienDau;

class TachUnitKhiMatMau : public engine::Component {
 public:
  std::string childUnitName;
  std::vector<int> cacMocTachTheoMau;  // HP thresholds in percent, one per step
  std::vector<int> soUnitTach;         // children per step
  std::vector<float> mocScaleUnit;     // the children's scale in percent per step

  int GetStep() const { return step_; }
  void SetStep(int step) { step_ = step; }
  void OnDamaged(int64_t amount);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LoadChild();
  int step_ = 0;
  engine::WeakRef<DonViChienDau> unit_;
  engine::TemplatePtr child_;
  int listener_ = 0;
};
