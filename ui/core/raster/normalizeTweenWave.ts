import type { TweenWave } from '../document/tweenSpan';
import { fieldsOf } from './uncheckedFields';
import { validateTweenWave } from './validateTweenWave';

/**
 * A wave from an op as the record a tween keeps: axis, amplitude and
 * wavelength as given, one cycle unless told otherwise, and the anchor only
 * when the key is there (a null anchor stays, for the validator to refuse);
 * or the validator's message. A value that is not an object reads as an
 * empty wave.
 */
export function normalizeTweenWave(wave: unknown): { ok: true; wave: TweenWave } | { ok: false; error: string } {
  const fields = fieldsOf(wave);
  const normalized = {
    axis: fields.axis,
    amplitude: fields.amplitude,
    wavelength: fields.wavelength,
    cycles: fields.cycles === undefined || fields.cycles === null ? 1 : fields.cycles,
    ...(Object.hasOwn(fields, 'anchor') ? { anchor: fields.anchor } : {}),
  };
  const error = validateTweenWave(normalized);
  return error === null ? { ok: true, wave: normalized as TweenWave } : { ok: false, error };
}
