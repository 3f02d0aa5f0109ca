import type { TweenWave } from '../core/document/tweenSpan';
import type { WavePatch } from '../editor/pathWaveSessions';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { ModeBarButton, ModeBarGroup, ModeBarSegmented, ModeBarStepper } from '../stage/ModeBar';
import { SegmentButton } from '../panels/SegmentedControl';
import { ConfirmModeBar } from './ConfirmModeBar';

export interface WaveModeBarProps {
  text: UiTextTable;
  wave: TweenWave;
  onChange: (patch: WavePatch) => void;
  onApply: () => void;
  onCancel: () => void;
}

/** The wave tween's bar: the sway axis, amplitude, wavelength, cycles and the pinned edge. */
export function WaveModeBar({ text, wave, onChange, onApply, onCancel }: WaveModeBarProps) {
  const anchors = [
    [undefined, text['wave.anchorNone'], text['wave.anchorNoneHint']],
    ['low', wave.axis === 'x' ? text['wave.anchorTop'] : text['wave.anchorLeft'], text['wave.anchorHint']],
    ['high', wave.axis === 'x' ? text['wave.anchorBottom'] : text['wave.anchorRight'], text['wave.anchorHint']],
  ] as const;
  return (
    <ConfirmModeBar text={text} mode={text['bar.modeWave']} session="wave" onApply={onApply} onCancel={onCancel}>
      <ModeBarGroup>
        <ModeBarButton variant="toggle" active={wave.axis === 'x'} title={text['wave.axisXHint']} onClick={() => onChange({ axis: 'x' })}>
          {text['wave.axisX']}
        </ModeBarButton>
        <ModeBarButton variant="toggle" active={wave.axis === 'y'} title={text['wave.axisYHint']} onClick={() => onChange({ axis: 'y' })}>
          {text['wave.axisY']}
        </ModeBarButton>
      </ModeBarGroup>
      <ModeBarGroup label={<span title={text['wave.amplitudeHint']}>{text['wave.amplitude']}</span>}>
        <ModeBarStepper
          value={wave.amplitude}
          min={1}
          max={64}
          decrementLabel={text['wave.amplitudeDown']}
          incrementLabel={text['wave.amplitudeUp']}
          onChange={(amplitude) => onChange({ amplitude })}
        />
      </ModeBarGroup>
      <ModeBarGroup label={<span title={text['wave.wavelengthHint']}>{text['wave.wavelength']}</span>}>
        <ModeBarStepper
          value={wave.wavelength}
          min={2}
          max={512}
          decrementLabel={text['wave.wavelengthDown']}
          incrementLabel={text['wave.wavelengthUp']}
          onChange={(wavelength) => onChange({ wavelength })}
        />
      </ModeBarGroup>
      <ModeBarGroup label={<span title={text['wave.cyclesHint']}>{text['wave.cycles']}</span>}>
        <ModeBarStepper
          value={wave.cycles}
          min={1}
          max={8}
          decrementLabel={text['wave.cyclesDown']}
          incrementLabel={text['wave.cyclesUp']}
          onChange={(cycles) => onChange({ cycles })}
        />
      </ModeBarGroup>
      <ModeBarGroup label={text['wave.anchorLabel']}>
        <ModeBarSegmented>
          {anchors.map(([anchor, label, hint]) => (
            <SegmentButton key={label} active={wave.anchor === anchor} title={hint} onClick={() => onChange({ anchor })}>
              {label}
            </SegmentButton>
          ))}
        </ModeBarSegmented>
      </ModeBarGroup>
    </ConfirmModeBar>
  );
}
