import { useUiText } from '../editor/uiLanguage';
import { NumberStepper } from '../panels/NumberStepper';
import form from './dialogForm.module.css';

export interface TileSizeStepperProps {
  value: number;
  limits: { min: number; max: number; step: number };
  onChange: (tile: number) => void;
}

/** The labelled tile-size row of the autotile dialogs: even sides in pixels. */
export function TileSizeStepper({ value, limits, onChange }: TileSizeStepperProps) {
  const text = useUiText();
  return (
    <div className={form.section}>
      <span className={form.label}>{text['dialog.autotileTemplate.tile']}</span>
      <NumberStepper
        value={value}
        min={limits.min}
        max={limits.max}
        step={limits.step}
        unit="px"
        decrementLabel={text['dialog.autotileTemplate.tileDown']}
        incrementLabel={text['dialog.autotileTemplate.tileUp']}
        onChange={onChange}
      />
    </div>
  );
}
