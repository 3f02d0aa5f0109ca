import { useState } from 'react';
import type { HexColor } from '../core/document/color';
import { oklabRamp } from '../core/document/colorRamp';
import { useUiText } from '../editor/uiLanguage';
import { FormDialog } from './FormDialog';
import styles from './paletteDialogs.module.css';
import { Slider } from './Slider';

export interface GenerateRampDialogProps {
  /** The two ends, without alpha. */
  from: HexColor;
  to: HexColor;
  /** Adds the previewed colours; `register` also makes them a ramp. */
  onGenerate: (colors: HexColor[], register: boolean) => void;
  onClose: () => void;
}

/**
 * Blends between two colours in Oklab to make in-between colours: how many colours the run has
 * end to end, how far the hue turns on the way, and whether the run becomes a ramp.
 */
export function GenerateRampDialog({ from, to, onGenerate, onClose }: GenerateRampDialogProps) {
  const text = useUiText();
  const [steps, setSteps] = useState(5);
  const [twist, setTwist] = useState(0);
  const [register, setRegister] = useState(true);
  const preview = oklabRamp(from, to, steps, twist);

  return (
    <FormDialog
      title={text['palette.genRampTitle']}
      width={360}
      confirmLabel={text['palette.genRampApply']}
      onConfirm={() => onGenerate(preview, register)}
      onClose={onClose}
    >
      <div className={styles.form}>
        <div className={styles.chips} data-ramp-preview="">
          {preview.map((color, at) => (
            <span key={at} className={styles.chip} style={{ background: color }} title={color.toUpperCase()} />
          ))}
        </div>
        <label className={styles.row}>
          <span className={styles.label}>{text['palette.genRampSteps']}</span>
          <Slider className={styles.grow} min={3} max={9} value={steps} aria-label={text['palette.genRampSteps']} onValueChange={setSteps} />
          <span className={styles.readout}>{steps}</span>
        </label>
        <label className={styles.row}>
          <span className={styles.label}>{text['palette.genRampHueShift']}</span>
          <Slider
            className={styles.grow}
            min={-60}
            max={60}
            step={5}
            value={twist}
            aria-label={text['palette.genRampHueShift']}
            onValueChange={setTwist}
          />
          <span className={styles.readout}>{twist}°</span>
        </label>
        <label className={styles.row}>
          <input type="checkbox" checked={register} onChange={(event) => setRegister(event.target.checked)} />
          <span>{text['palette.genRampRegister']}</span>
        </label>
      </div>
    </FormDialog>
  );
}
