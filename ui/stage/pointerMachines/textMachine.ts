import type { PointerMachine, PointerMachineContext, StagePointerInput, StagePointerView } from './pointerMachine';

/** The text tool: a press opens the text box at its cell, stamping the text of the box already open. */
export class TextMachine implements PointerMachine {
  constructor(private readonly context: PointerMachineContext) {}

  press({ cell }: StagePointerInput): void {
    const anchor = this.context.drafts().textAnchor;
    if (anchor) this.context.source().callbacks.onTextStamp?.(anchor.x, anchor.y);
    this.context.setDrafts({ textAnchor: cell });
  }

  /** Closes the text box without stamping. */
  close(): void {
    if (this.context.drafts().textAnchor) this.context.setDrafts({ textAnchor: null });
  }

  sync(view: StagePointerView, toolChanged: boolean): void {
    if (toolChanged && view.tool !== 'text') this.close();
  }
}
