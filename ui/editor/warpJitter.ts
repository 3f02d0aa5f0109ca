import type { Jitter } from '../core/document/deformer';
import type { SettingsValues } from './settingsSchema';

/** The jitter every committed or saved warp gets from the settings; null while randomising is off. */
export function warpJitter(settings: SettingsValues): Jitter | null {
  if (!settings['warp.jitter'] || settings['warp.jitterStrength'] <= 0) return null;
  return {
    strength: settings['warp.jitterStrength'] / 100,
    seed: settings['warp.jitterSeed'],
    target: settings['warp.jitterTarget'],
    grain: settings['warp.jitterGrain'],
  };
}
