// Placeholder until the asset catalogue and pools land: inert, it loads
// nothing and reports its pools ready when first active.
#pragma once

#include "platform/scene/single_instance.h"

class PoolManager : public engine::SingleInstance<PoolManager> {
 public:
  void Start() override { pool_created_ = true; }
  bool PoolCreated() const { return pool_created_; }

  bool pool_created_ = false;
};
