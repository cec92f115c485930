-- A paragraph holding only a picture "shots/NAME.png" becomes a centred
-- PDFPIC of NAME.pdf from $NELVORA_SHOTS, with its caption below it.
local shots = os.getenv("NELVORA_SHOTS") or ""

function Para(el)
  if #el.content ~= 1 or el.content[1].t ~= "Image" then return nil end
  local img = el.content[1]
  local name = img.src:match("^shots/(.+)%.png$")
  if not name or shots == "" then return nil end
  local width = img.attributes["width"] or "5.5i"
  return {
    pandoc.RawBlock("ms", ".PDFPIC -C " .. shots .. "/" .. name .. ".pdf " .. width),
    pandoc.Para({pandoc.Emph(img.caption)}),
  }
end
