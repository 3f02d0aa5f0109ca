import type { PlacedReference } from '../core/document/floatingViews';
import { Slider } from '../panels/Slider';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { ModeBar, ModeBarButton, ModeBarGroup, ModeBarReadout } from '../stage/ModeBar';

export interface UnderlayModeBarProps {
  text: UiTextTable;
  placed: PlacedReference;
  onPatch: (patch: Partial<PlacedReference>) => void;
  onToWindow: () => void;
  onDone: () => void;
}

/** The bar of the reference picture while its frame is adjusted: opacity, grey and in front. */
export function UnderlayModeBar({ text, placed, onPatch, onToWindow, onDone }: UnderlayModeBarProps) {
  const percent = Math.round(placed.opacity * 100);
  return (
    <ModeBar
      mode={text['bar.modeUnderlay']}
      data-commit-shield=""
      data-session-bar="underlay"
      actions={
        <>
          <ModeBarButton onClick={onToWindow}>{text['underlay.toWindow']}</ModeBarButton>
          <ModeBarButton variant="primary" onClick={onDone}>
            {text['underlay.done']}
          </ModeBarButton>
        </>
      }
    >
      <ModeBarGroup label={text['underlay.opacity']}>
        <Slider value={percent} min={5} max={100} onValueChange={(value) => onPatch({ opacity: value / 100 })} />
        <ModeBarReadout items={[['', `${percent}%`]]} />
      </ModeBarGroup>
      <ModeBarGroup>
        <ModeBarButton variant="toggle" active={placed.desaturate} title={text['underlay.desaturateHint']} onClick={() => onPatch({ desaturate: !placed.desaturate })}>
          {text['underlay.desaturate']}
        </ModeBarButton>
        <ModeBarButton variant="toggle" active={placed.above} title={text['underlay.aboveHint']} onClick={() => onPatch({ above: !placed.above })}>
          {text['underlay.above']}
        </ModeBarButton>
      </ModeBarGroup>
    </ModeBar>
  );
}
